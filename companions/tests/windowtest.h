// The window-test fixture of the companion programs: a fresh data folder as the current
// directory, scripted dialogs, the end of the process caught.
#pragma once

#include "platform/files/paths.h"
#include "tests/support/datafolder.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Thrown in place of ending the process, so a test sees where the program would end.
struct ProcessEnded {
    int code;
};

// A window test runs in a fresh data folder as its current directory, with scripted dialogs.
class WindowTest : public ::testing::Test
{
protected:
    explicit WindowTest(std::initializer_list<const char *> folders) : data(folders) {}

    void SetUp() override
    {
        before = platform::currentDirectory();
        platform::setCurrentDirectory(data.path());
        auto d = std::make_unique<platform::ScriptedDialogs>();
        script = d.get();
        platform::setDialogs(std::move(d));
        platform::setEndProcessHandler([this](int code) {
            endedWith = code;
            throw ProcessEnded{code};
        });
    }
    void TearDown() override
    {
        platform::setEndProcessHandler({});
        platform::setDialogs(nullptr);
        platform::setCurrentDirectory(before);
    }

    // Runs a handler as the program does, through the guard; the exit code when it ended the
    // process, -1 when it did not.
    template<typename F>
    int run(F handler)
    {
        int code = -1;
        platform::runGuarded([&] {
            try {
                handler();
            } catch (const ProcessEnded &e) {
                code = e.code;
            }
        });
        return code;
    }
    QStringList errorsShown() const
    {
        QStringList out;
        for (const auto &s : script->shown()) {
            if (s.kind == platform::ScriptedDialogs::Kind::Error)
                out << s.text;
        }
        return out;
    }

    DataFolder data;
    QString before;
    // The code of the last end of the process, also one from a button's handler, whose guard
    // keeps the thrown stand-in from reaching the test.
    int endedWith = -1;
    platform::ScriptedDialogs *script = nullptr;
};
