#include "platform/files/ioerror.h"
#include "platform/ui/fontchoicedialog.h"
#include "platform/ui/guard.h"
#include "platform/ui/qtdialogs.h"
#include "platform/ui/scripteddialogs.h"
#include "platform/ui/windows.h"
#include "tests/support/closerequest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform;

class UiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto d = std::make_unique<ScriptedDialogs>();
        script = d.get();
        setDialogs(std::move(d));
    }
    void TearDown() override { setDialogs(nullptr); }
    ScriptedDialogs *script = nullptr;
};

TEST_F(UiTest, GuardTurnsAnIoErrorIntoOneErrorBoxAndStopsTheHandler)
{
    QPushButton button;
    int stepsRun = 0;
    connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        ++stepsRun;
        throw IoError(IoError::PathNotFound, IoError::Operation::Open, QStringLiteral("/x/Admini/firma.dat"));
        ++stepsRun; // never reached
    });
    button.click();
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_TRUE(script->shown()[0].text.contains("/x/Admini/firma.dat"));
    EXPECT_TRUE(script->shown()[0].text.contains("3"));
    EXPECT_EQ(stepsRun, 1);
}

TEST_F(UiTest, GuardCatchesAnyException)
{
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("zepsute"); }));
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_TRUE(runGuarded([] {}));
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[0].text, QStringLiteral("zepsute"));
}

TEST_F(UiTest, FailedCreateHandlerLeavesTheWindowUnshown)
{
    QWidget window;
    window.setEnabled(false);
    runGuarded([&] {
        openWindow(&window, [] {
            throw IoError(IoError::ReadBeyondEnd, IoError::Operation::Read, QStringLiteral("firma.dat"));
        });
    });
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(script->shown().size(), 1u);

    int created = 0;
    openWindow(&window, [&] { ++created; });
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(created, 1);

    closeWindow(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isEnabled());
}

TEST_F(UiTest, ScriptedDialogsAnswerInOrderAndRecordEveryBox)
{
    script->queue(ScriptedDialogs::input(QStringLiteral("Kowalski")));
    script->queue(ScriptedDialogs::yes());
    script->queue(ScriptedDialogs::no(ScriptedDialogs::Kind::YesNo));
    script->queue(ScriptedDialogs::ok());
    script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::SaveFile));

    Dialogs &d = dialogs();
    EXPECT_EQ(d.inputBox(QStringLiteral("Definiowanie kontaktu"), QStringLiteral("Podaj nazwę"), {}),
              std::optional<QString>(QStringLiteral("Kowalski")));
    EXPECT_TRUE(d.question(QStringLiteral("Koniec pracy ?")));
    EXPECT_FALSE(d.yesNo(QStringLiteral("Informacja"), QStringLiteral("Brak serwera")));
    d.information(QStringLiteral("Gotowe"));
    EXPECT_EQ(d.saveFile({}), std::nullopt);
    EXPECT_TRUE(script->problems().isEmpty());

    const auto &s = script->shown();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].title, QStringLiteral("Definiowanie kontaktu"));
    EXPECT_EQ(s[1].title, QStringLiteral("Pytanie"));
    EXPECT_EQ(s[1].text, QStringLiteral("Koniec pracy ?"));
    EXPECT_EQ(s[2].title, QStringLiteral("Informacja"));
    EXPECT_EQ(s[3].title, QStringLiteral("Informacja"));
    EXPECT_EQ(s[3].kind, ScriptedDialogs::Kind::Information);
}

TEST_F(UiTest, ScriptedDialogsReportMissingAndMismatchedAnswers)
{
    EXPECT_FALSE(dialogs().question(QStringLiteral("?")));
    script->queue(ScriptedDialogs::ok());
    EXPECT_FALSE(dialogs().question(QStringLiteral("??")));
    EXPECT_EQ(script->problems().size(), 2);
}

TEST_F(UiTest, FontDialogIsPreloadedAndReturnsTheChoice)
{
    FontChoice chosen{QStringLiteral("Arial"), 10, 5, 0, true};
    script->queue(ScriptedDialogs::font(chosen));
    FontChoice font{QStringLiteral("Tahoma"), 8, 0, 0xFF000008u, false};
    ASSERT_TRUE(dialogs().fontDialog(font));
    EXPECT_EQ(script->lastFontShown().name, QStringLiteral("Tahoma"));
    EXPECT_EQ(font.name, QStringLiteral("Arial"));
    EXPECT_EQ(font.style, 5);
}

TEST(Windows, FadeGoesFrom255To10InStepsOf5)
{
    const auto steps = fadeSteps();
    ASSERT_EQ(steps.size(), 50u);
    EXPECT_EQ(steps.front(), 255);
    EXPECT_EQ(steps.back(), 10);
    QWidget w;
    fadeOut(&w);
    EXPECT_NEAR(w.windowOpacity(), 10 / 255.0, 0.01);
}

TEST_F(UiTest, CloseRequestRunsTheLeaveHandlerWhichClosesForReal)
{
    // Deleted on close: gone afterwards only if the close inside the handler really happened.
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    int leaves = 0;
    bool visibleInLeave = false;
    removeCloseBox(window, [&] {
        ++leaves;
        visibleInLeave = window->isVisible();
        closeWindow(window);
    });
    window->show();
    EXPECT_FALSE(requestCloseAsTheWindowManager(window));
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(visibleInLeave);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(UiTest, CloseRequestAnsweredNoLeavesTheWindowOpenAndAsksAgainNextTime)
{
    QWidget window;
    leaveOnCloseRequest(&window, [&] {
        if (dialogs().question(QStringLiteral("Koniec pracy ?")))
            closeWindow(&window);
    });
    window.show();
    script->queue(ScriptedDialogs::no());
    EXPECT_FALSE(requestCloseAsTheWindowManager(&window));
    EXPECT_TRUE(window.isVisible());
    script->queue(ScriptedDialogs::yes());
    requestCloseAsTheWindowManager(&window);
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[1].text, QStringLiteral("Koniec pracy ?"));
    EXPECT_TRUE(script->problems().isEmpty());
}

TEST_F(UiTest, CloseRequestsOnTopOfOneAnotherRunTheLeaveHandlerOnce)
{
    QWidget window;
    int leaves = 0;
    removeCloseBox(&window, [&] { ++leaves; });
    window.show();
    QCloseEvent first, second;
    QCoreApplication::sendEvent(window.windowHandle(), &first);
    QCoreApplication::sendEvent(window.windowHandle(), &second);
    QCoreApplication::processEvents();
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(window.isVisible());
    // Once it has run, the next request runs it again.
    requestCloseAsTheWindowManager(&window);
    EXPECT_EQ(leaves, 2);
}

TEST_F(UiTest, FailingLeaveHandlerShowsTheErrorBoxAndTheWindowStays)
{
    QWidget window;
    removeCloseBox(&window, [] {
        throw IoError(IoError::AccessDenied, IoError::Operation::Write, QStringLiteral("/d/Koperta/forma.dat"));
    });
    window.show();
    requestCloseAsTheWindowManager(&window);
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_TRUE(script->shown()[0].text.contains(QStringLiteral("/d/Koperta/forma.dat")));
}

TEST_F(UiTest, TheProgramsOwnCloseClosesWithoutTheLeaveHandler)
{
    QWidget window;
    int leaves = 0;
    removeCloseBox(&window, [&] { ++leaves; });
    window.show();
    EXPECT_TRUE(window.close());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(leaves, 0);
}

TEST(Windows, NoCloseBoxAndFixedSize)
{
    QWidget w;
    removeCloseBox(&w, [] {});
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
    setFixedClientSize(&w, 1001, 669);
    EXPECT_EQ(w.minimumSize(), QSize(1001, 669));
    EXPECT_EQ(w.maximumSize(), QSize(1001, 669));
}

TEST(Application, StandardButtonsArePolish)
{
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Tak"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Nie"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Anuluj"));
}

TEST(Colors, ValuesAndSystemColours)
{
    EXPECT_EQ(colorFromValue(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromValue(0x808000), QColor(0, 128, 128));
    EXPECT_EQ(colorFromValue(0xFF000008u), QGuiApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(valueFromColor(QColor(0, 128, 128)), 0x808000u);
}

TEST(FileDialogs, DefaultExtension)
{
    EXPECT_EQ(withDefaultExtension("/d/kp1", "kpw"), QStringLiteral("/d/kp1.kpw"));
    EXPECT_EQ(withDefaultExtension("/d/kp1.txt", "kpw"), QStringLiteral("/d/kp1.txt"));
    EXPECT_EQ(withDefaultExtension("/d/kp1", ""), QStringLiteral("/d/kp1"));
}

TEST(Dialogs, CarriageReturnsBreakLinesWhereTextIsShown)
{
    EXPECT_EQ(shownText(QStringLiteral("a\rb\r\nc\nd")), QStringLiteral("a\nb\nc\nd"));
}
