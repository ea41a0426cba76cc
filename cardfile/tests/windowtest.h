// The fixture of the window tests: a data folder and scripted dialogs.
#pragma once

#include "datafolder.h"

#include "platform/files/paths.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/ui/application.h"
#include "platform/ui/scripteddialogs.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Thrown in place of ending the process, so a test sees where the program would end.
struct ProcessEnded {
    int code;
};

// A window test runs in a fresh data folder as its current directory, with scripted dialogs.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        before = platform::currentDirectory();
        platform::setCurrentDirectory(data.path());
        auto d = std::make_unique<platform::ScriptedDialogs>();
        script = d.get();
        platform::setDialogs(std::move(d));
        platform::setEndProcessHandler([](int code) { throw ProcessEnded{code}; });
    }
    void TearDown() override
    {
        platform::setEndProcessHandler({});
        platform::setDialogs(nullptr);
        platform::setCurrentDirectory(before);
    }

    // Paths a picture may name that are no picture file, with the box each must give. A reader
    // that waits on the pipe or reads the device for ever ends the test process instead.
    struct NoPictureFile {
        const char *what;
        QString path;
        QString message;
    };
    QList<NoPictureFile> noPictureFiles()
    {
        ::alarm(60);
        const QString fifo = data.file("LOGO/potok.jpg");
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString longFile = data.file("LOGO/dlugi.jpg");
        data.put("LOGO/dlugi.jpg", QByteArray("\xff\xd8\xff", 3));
        EXPECT_TRUE(QFile::resize(longFile, platform::maxJpegFileBytes + 1));
        return {
            {"named pipe", fifo, QStringLiteral("Nieprawidłowy obraz JPEG")},
            {"character device", QStringLiteral("/dev/zero"), QStringLiteral("Nieprawidłowy obraz JPEG")},
            {"file longer than any picture", longFile, QStringLiteral("Obraz JPEG jest zbyt duży")},
        };
    }

    ContactBookFolder data;
    QString before;
    platform::ScriptedDialogs *script = nullptr;
};
