/*
 * Fixture for window tests. Each test runs in a fresh data folder with TERMINARZ and FONT as the
 * current directory, with scripted dialog answers, a 600 dpi recording printer, and font and
 * printer state reset. start() builds the planner window for a chosen day. TearDown undoes SetUp
 * in reverse: the window and font form first, then the printer, the dialogs and the current
 * directory. dayFile builds the expected bytes of a day record.
 */
#pragma once

#include "platform/files/paths.h"
#include "tests/support/datafolder.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/recordingprinter.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripteddialogs.h"
#include "print/czcionki.h"
#include "print/drukarka.h"
#include "terminy/terminarz.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A planner test runs in a fresh data folder (TERMINARZ and FONT) as its current directory,
// with scripted dialogs and the recording printer.
class PlannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old directory is kept so TearDown can restore it for later tests.
        before = platform::currentDirectory();
        platform::setCurrentDirectory(dir.path());
        auto d = std::make_unique<platform::ScriptedDialogs>();
        // The platform takes ownership. The raw pointer stays so tests can queue answers and read
        // what was shown.
        script = d.get();
        platform::setDialogs(std::move(d));
        auto p = std::make_unique<platform::RecordingPrinter>(600);
        printer = p.get();
        platform::setPrinter(std::move(p));
        czcionki::resetState();
        drukarka::Metrics() = drukarka::PrinterMetrics();
        // A new font form for each test, deleted in TearDown.
        font_f = new Tfont_f;
    }
    void TearDown() override
    {
        delete window;
        window = nullptr;
        delete font_f;
        font_f = nullptr;
        platform::setPrinter(nullptr);
        platform::setDialogs(nullptr);
        platform::setCurrentDirectory(before);
    }

    // The program started on `today` with the given command line.
    void start(const QDate &today, const QStringList &arguments = {QStringLiteral("terminy"), QStringLiteral("Fenwary")})
    {
        // Calling start again replaces the window, so one test can restart the program.
        delete window;
        window = new Tterminarz_f(arguments);
        // The day is fixed before FormCreate runs, so caption, file and labels follow the given
        // date.
        window->setToday([today] { return today; });
        platform::runGuarded([this] { window->FormCreate(); });
    }
    void clickDate(const QDate &date);

    QString file(const QString &relative) const { return dir.file(relative); }
    QByteArray bytes(const QString &relative) const { return dir.bytes(relative); }
    void put(const QString &relative, const QByteArray &data) const { dir.put(relative, data); }

    DataFolder dir{"TERMINARZ", "FONT"};
    QString before;
    platform::ScriptedDialogs *script = nullptr;
    platform::RecordingPrinter *printer = nullptr;
    Tterminarz_f *window = nullptr;
};

// A day file: the given slot texts (first half) and tasks (second half), by row 1..96.
inline QByteArray dayFile(const std::map<int, QByteArray> &slotTexts, const std::map<int, QByteArray> &tasks)
{
    QByteArray out(38592, '\0');
    // Row r's 201 bytes start at (r - 1) * 201 in the first half.
    for (const auto &[row, text] : slotTexts)
        out.replace((row - 1) * 201, 201, counted(text, 200));
    // Tasks use the same layout from 19296. Task row 2, for example, starts at 19296 + 201 =
    // 19497.
    for (const auto &[row, text] : tasks)
        out.replace(19296 + (row - 1) * 201, 201, counted(text, 200));
    return out;
}
