// The fixture of the window tests: a data folder and scripted dialogs.
#pragma once

#include "datafolder.h"

#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/scripteddialogs.h"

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

    ContactBookFolder data;
    QString before;
    platform::ScriptedDialogs *script = nullptr;
};
