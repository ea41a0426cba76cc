/*
 * Checks that an IoError's message carries the code, the operation's word, the path and the text
 * for code 5, and that what() returns that same message.
 */
#include "platform/files/ioerror.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(IoError, MessageNamesCodeOperationAndPath)
{
    const IoError e(5, IoError::Operation::Write, QStringLiteral("/dane/Admini/firma.dat"));
    const QString m = e.message();
    EXPECT_TRUE(m.contains("5")) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("zapis")));
    EXPECT_TRUE(m.contains("/dane/Admini/firma.dat"));
    EXPECT_TRUE(m.contains(QStringLiteral("odmowa dostępu")));
    EXPECT_STREQ(e.what(), m.toStdString().c_str());
}
