// Test main for widget tests: one QApplication for the whole binary.
#include "platform/ui/application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::setUpApplication(app, QStringLiteral("Test"));
    return RUN_ALL_TESTS();
}
