// Tests of a window manager's close request on every window without a close box.
#include "windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/company/form3.h"
#include "cardfile/vouchers/logowania.h"
#include "cardfile/admin/modul_hist.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "ui_logowania_f.h"
#include "platform/ui/guard.h"
#include "platform/ui/windows.h"
#include "print/czcionki.h"
#include "tests/support/closerequest.h"

#include <QPlainTextEdit>
#include <QTest>
#include <functional>

// The window manager's close box and Alt+F4 on windows that have no close box of their own.
using CloseRequestTest = WindowTest;

TEST_F(CloseRequestTest, PowrotWindowsCloseAsTheirButtonDoes)
{
    cardfile::createVersionFileWhenMissing(data.path());
    Thisto_f history;
    Tnarzedzia_f tools;
    Tform3 card;
    // Each case gives how the window is opened and whether it should still be enabled once it is
    // hidden.
    const struct {
        const char *name;
        QWidget *window;
        std::function<void()> open;
        bool enabledAfter;
    } cases[] = {
        {"history", &history, [&] { platform::openWindow(&history, [&] { history.FormCreate(); }); }, false},
        {"administrator tools", &tools, [&] { platform::openWindow(&tools, [&] { tools.FormCreate(); }); }, false},
        // The maker's card is only hidden: a click on the copyright shows it again.
        {"maker's card", &card, [&] { card.show(); }, true},
    };
    for (const auto &c : cases) {
        // The open step runs guarded, and a false result stops the test at that case.
        ASSERT_TRUE(platform::runGuarded(c.open)) << c.name;
        ASSERT_TRUE(c.window->isVisible()) << c.name;
        // The close request itself returns false, yet the window is hidden afterwards, as its own
        // button would hide it.
        EXPECT_FALSE(requestCloseAsTheWindowManager(c.window)) << c.name << ": the request itself is turned down";
        EXPECT_FALSE(c.window->isVisible()) << c.name;
        EXPECT_EQ(c.window->isEnabled(), c.enabledAfter) << c.name;
    }
    // Across all three cases no message may have been shown.
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(CloseRequestTest, TextEditorWritesWhatWasTypedAsPowrotDoes)
{
    czcionki::resetState();
    // The editor's globals are set before the window is constructed and opened.
    logowania::EditorFileName = QStringLiteral("\\DOKUMENTY\\kptresc.dat");
    logowania::EditorCaption = QStringLiteral("Edytor stałej treści");
    logowania::EditorMode = 2;
    Tlogowania_f editor;
    ASSERT_TRUE(platform::runGuarded([&] { platform::openWindow(&editor, [&] { editor.FormCreate(); }); }));
    // Text arrives both by key clicks and by direct insertion, so both paths must reach the file.
    QTest::keyClicks(editor.ui()->Memo1, QStringLiteral("Zaliczka za "));
    editor.ui()->Memo1->insertPlainText(QStringLiteral("usługę"));
    EXPECT_FALSE(requestCloseAsTheWindowManager(&editor));
    EXPECT_FALSE(editor.isVisible());
    // The file holds exactly the combined text, in the byte form listed, with nothing added after
    // it.
    EXPECT_EQ(data.bytes("DOKUMENTY/kptresc.dat"), QByteArray("Zaliczka za us\xB3ug\xEA"));
    EXPECT_TRUE(script->shown().empty());
    // The globals are cleared so that later tests start from the empty state.
    logowania::EditorFileName.clear();
    logowania::EditorCaption.clear();
    logowania::EditorMode = 0;
}
