/*
 * Exercises the UI layer's guards, window opening and closing, close requests, captions, colours,
 * file and message dialogs, and covering panels. Most tests use the UiTest fixture, which installs
 * ScriptedDialogs so that every box raised by guarded handlers, close requests or the code under
 * test is recorded instead of shown. Tests that need the real Qt boxes install QtDialogs
 * themselves and answer each modal box through ModalAnswers, which polls for the active modal
 * widget. Every test that installs a dialog set removes it with setDialogs(nullptr) before
 * returning, so the next test starts with none.
 */
#include "platform/files/ioerror.h"
#include "platform/ui/caption.h"
#include "platform/ui/coveringpanel.h"
#include "platform/ui/fontchoicedialog.h"
#include "platform/ui/guard.h"
#include "platform/ui/qtdialogs.h"
#include "platform/ui/scripteddialogs.h"
#include "platform/ui/windows.h"
#include "tests/support/closerequest.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFile>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

class UiTest : public ::testing::Test
{
protected:
    // The raw pointer is taken before ownership moves into setDialogs, so the test can queue
    // answers and read the record through script while dialogs() hands out the same object.
    void SetUp() override
    {
        auto d = std::make_unique<ScriptedDialogs>();
        script = d.get();
        setDialogs(std::move(d));
    }
    // Removes the scripted dialogs, so no later test sees this test's queue or record.
    void TearDown() override { setDialogs(nullptr); }
    ScriptedDialogs *script = nullptr;
};

TEST_F(UiTest, GuardTurnsAnIoErrorIntoOneErrorBoxAndStopsTheHandler)
{
    QPushButton button;
    int stepsRun = 0;
    // The handler throws after its first step; the guard must catch the throw inside the clicked
    // slot, show exactly one error box, and run nothing that follows the throw.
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
    // runGuarded returns false for a thrown std::exception and for a thrown int alike, and true
    // when the callable returns normally; the two failures give two error boxes, the first
    // carrying the exception's message.
    EXPECT_FALSE(runGuarded([] { throw std::runtime_error("zepsute"); }));
    EXPECT_FALSE(runGuarded([] { throw 42; }));
    EXPECT_TRUE(runGuarded([] {}));
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[0].text, QStringLiteral("zepsute"));
}

TEST_F(UiTest, FailedCreateHandlerLeavesTheWindowUnshown)
{
    QWidget window;
    // Disabled beforehand so the second openWindow can be seen to enable it.
    window.setEnabled(false);
    // openWindow runs the create handler before show, so a throw from the handler skips show,
    // raise and activate, and runGuarded turns the throw into the one error box.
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

    // closeWindow disables the window as well as hiding it; openWindow undoes this at the next
    // opening.
    closeWindow(&window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isEnabled());
}

TEST_F(UiTest, ScriptedDialogsAnswerInOrderAndRecordEveryBox)
{
    // Answers are consumed strictly in queue order, one per box, and each answer's kind matches
    // the box it lands on, so no problem is logged.
    script->queue(ScriptedDialogs::input(QStringLiteral("Kowalski")));
    script->queue(ScriptedDialogs::yes());
    script->queue(ScriptedDialogs::no(ScriptedDialogs::Kind::YesNo));
    script->queue(ScriptedDialogs::ok());
    script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::SaveFile));

    // The code under test reaches the scripted object through the Dialogs interface, just as it
    // would reach the real dialogs.
    Dialogs &d = dialogs();
    EXPECT_EQ(d.inputBox(QStringLiteral("Definiowanie kontaktu"), QStringLiteral("Podaj nazwę"), {}),
              std::optional<QString>(QStringLiteral("Kowalski")));
    EXPECT_TRUE(d.question(QStringLiteral("Koniec pracy ?")));
    EXPECT_FALSE(d.yesNo(QStringLiteral("Informacja"), QStringLiteral("Brak serwera")));
    d.information(QStringLiteral("Gotowe"));
    // A cancelled save returns nullopt rather than an empty path.
    EXPECT_EQ(d.saveFile({}), std::nullopt);
    EXPECT_TRUE(script->problems().isEmpty());

    const auto &s = script->shown();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].title, QStringLiteral("Definiowanie kontaktu"));
    EXPECT_EQ(s[1].title, QStringLiteral("Pytanie"));
    EXPECT_EQ(s[1].text, QStringLiteral("Koniec pracy ?"));
    // yesNo records the caller's title, while question and information supply fixed titles of
    // their own.
    EXPECT_EQ(s[2].title, QStringLiteral("Informacja"));
    EXPECT_EQ(s[3].title, QStringLiteral("Informacja"));
    EXPECT_EQ(s[3].kind, ScriptedDialogs::Kind::Information);
}

TEST_F(UiTest, ScriptedDialogsReportMissingAndMismatchedAnswers)
{
    // The first box finds an empty queue; the second gets ok(), whose Information kind does not
    // fit a question. Both count as refusals, and each logs one problem.
    EXPECT_FALSE(dialogs().question(QStringLiteral("?")));
    script->queue(ScriptedDialogs::ok());
    EXPECT_FALSE(dialogs().question(QStringLiteral("??")));
    EXPECT_EQ(script->problems().size(), 2);
}

TEST_F(UiTest, FontDialogIsPreloadedAndReturnsTheChoice)
{
    FontChoice chosen{QStringLiteral("Arial"), 10, 5, 0, true};
    script->queue(ScriptedDialogs::font(chosen));
    // The caller's font goes in as the preset and is replaced by the queued choice, while
    // lastFontShown keeps the preset.
    FontChoice font{QStringLiteral("Tahoma"), 8, 0, 0xFF000008u, false};
    ASSERT_TRUE(dialogs().fontDialog(font));
    EXPECT_EQ(script->lastFontShown().name, QStringLiteral("Tahoma"));
    EXPECT_EQ(font.name, QStringLiteral("Arial"));
    EXPECT_EQ(font.style, 5);
}

TEST(Windows, FadeGoesFrom255To10InStepsOf5)
{
    // Alpha runs from 255 down in steps of 5, which gives (255 - 10) / 5 + 1 = 50 values ending at
    // 10; fadeOut applies each in turn and leaves the window at 10/255 opacity.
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
    // The handler closes the window through closeWindow, whose close() is not spontaneous, so the
    // filter installed by removeCloseBox lets that close through.
    removeCloseBox(window, [&] {
        ++leaves;
        visibleInLeave = window->isVisible();
        closeWindow(window);
    });
    window->show();
    // The request itself is expected to report false, yet the queued leave handler must have run
    // once by then, while the window was still visible.
    EXPECT_FALSE(requestCloseAsTheWindowManager(window));
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(visibleInLeave);
    // WA_DeleteOnClose only posts a deferred delete; flushing DeferredDelete events carries it out
    // so the QPointer can be checked.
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
    // Each request asks the question anew. The no answer leaves the window up, and because the
    // filter clears its leaving flag after the handler, the next request reaches the handler again
    // and the yes answer closes the window.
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
    // Both close events are delivered before any event processing, so the second finds the first
    // one's leave still pending and is folded into it; only processEvents runs the handler, and it
    // runs once.
    QCloseEvent first, second;
    QCoreApplication::sendEvent(window.windowHandle(), &first);
    QCoreApplication::sendEvent(window.windowHandle(), &second);
    QCoreApplication::processEvents();
    // The handler does nothing, so the window stays shown.
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(window.isVisible());
    // Once it has run, the next request runs it again.
    requestCloseAsTheWindowManager(&window);
    EXPECT_EQ(leaves, 2);
}

TEST_F(UiTest, FailingLeaveHandlerShowsTheErrorBoxAndTheWindowStays)
{
    QWidget window;
    // runGuarded inside the queued call catches the throw, so only the error box appears; the
    // window stays, and the leaving flag is cleared for the next request.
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
    // A close() from the program is not spontaneous, so the filter passes it on and the window
    // closes without the handler.
    EXPECT_TRUE(window.close());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(leaves, 0);
}

TEST(Windows, NoCloseBoxAndFixedSize)
{
    QWidget w;
    // removeCloseBox clears the close, system-menu, minimise and maximise hints, and
    // setFixedClientSize pins both the minimum and the maximum size.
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
    // Mnemonic ampersands are stripped, because the translated text may carry one.
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Tak"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Nie"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Anuluj"));
}

TEST(Colors, ValuesAndSystemColours)
{
    // colorFromValue reads red from the low byte: 0x0000FF gives pure red and 0x808000 gives (0,
    // 128, 128), and valueFromColor packs the colour back the same way.
    EXPECT_EQ(colorFromValue(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromValue(0x808000), QColor(0, 128, 128));
    EXPECT_EQ(colorFromValue(0xFF000008u), QGuiApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(valueFromColor(QColor(0, 128, 128)), 0x808000u);
}

TEST(FileDialogs, DefaultExtension)
{
    // The extension is added only when the name has none, and an empty extension adds nothing, not
    // even a bare dot.
    EXPECT_EQ(withDefaultExtension("/d/kp1", "kpw"), QStringLiteral("/d/kp1.kpw"));
    EXPECT_EQ(withDefaultExtension("/d/kp1.txt", "kpw"), QStringLiteral("/d/kp1.txt"));
    EXPECT_EQ(withDefaultExtension("/d/kp1", ""), QStringLiteral("/d/kp1"));
}

TEST(Dialogs, CarriageReturnsBreakLinesWhereTextIsShown)
{
    // A lone \r and a \r\n pair each become a single \n.
    EXPECT_EQ(shownText(QStringLiteral("a\rb\r\nc\nd")), QStringLiteral("a\nb\nc\nd"));
}

TEST(Captions, TheWindowSystemGetsTheCaptionAsWritten)
{
    // Besides plain text and an empty caption, the cases hold Qt's [*] modified-marker placeholder
    // alone, doubled, repeated and nested; each caption must reach the QWindow title unchanged.
    const QString captions[] = {
        QStringLiteral("Historia"),
        QStringLiteral("Fenwary 2026-12-15"),
        QStringLiteral("Biuro [*] & Co"),
        QStringLiteral("[*]"),
        QStringLiteral("a[*][*]b"),
        QStringLiteral("[*][*][*] x [*]"),
        QStringLiteral("[[*]*]"),
        QStringLiteral(" 2026-12-15"),
        QString(),
    };
    for (const QString &caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        QWidget window;
        setCaption(&window, caption);
        window.show();
        ASSERT_TRUE(window.windowHandle());
        EXPECT_EQ(window.windowHandle()->title(), caption);
        // A caption set again on the shown window goes through as well.
        setCaption(&window, caption + QStringLiteral("[*]"));
        EXPECT_EQ(window.windowHandle()->title(), caption + QStringLiteral("[*]"));
    }
}

namespace {
// Plays the user of each modal dialog that comes up: `answer` is given the dialog and closes it.
class ModalAnswers
{
public:
    explicit ModalAnswers(std::function<void(QWidget *)> answer) : m_answer(std::move(answer))
    {
        // Polling every 10 ms catches a modal box once its exec loop is running, since the call
        // that shows the box does not return until the box is closed.
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // m_last keeps a box from being answered twice while its queued close is still
            // pending; because m_last is a QPointer, a destroyed box reads as null, so a new box
            // at the same address is still answered.
            if (!modal || !modal->isVisible() || modal == m_last)
                return;
            m_last = modal;
            m_answer(modal);
        });
        m_poll.start();
    }

private:
    std::function<void(QWidget *)> m_answer;
    QPointer<QWidget> m_last;
    QTimer m_poll;
};
} // namespace

TEST(DialogOwners, EveryBoxOfAHandlerBelongsToItsWindowEvenWithNoWindowActive)
{
    setDialogs(std::make_unique<QtDialogs>());
    QWidget tip;
    // tip, the stays-on-top window holding the button, owns the handler; other is made active
    // during each box to mimic focus having gone elsewhere.
    tip.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    QPushButton *button = new QPushButton(QStringLiteral("Zamknij"), &tip);
    tip.show();
    QWidget other;
    other.show();
    struct Seen {
        QString title;
        QWindow *transientParent;
    };
    std::vector<Seen> seen;
    ModalAnswers answers([&](QWidget *box) {
        seen.push_back({box->windowHandle()->title(), box->windowHandle()->transientParent()});
        // The next box comes while no window is active, as after a box closes on a desktop.
        QApplication::setActiveWindow(&other);
        // The box is closed through a queued call so that the answer callback returns to the timer
        // before the dialog's exec loop ends.
        QMetaObject::invokeMethod(box, [box] { static_cast<QDialog *>(box)->done(QMessageBox::Ok); },
                                  Qt::QueuedConnection);
    });
    connectGuarded(button, &QPushButton::clicked, &tip, [] {
        dialogs().information(QStringLiteral("pierwsza"));
        dialogs().errorBox(QStringLiteral("druga"));
        dialogs().question(QStringLiteral("trzecia"));
    });
    button->click();
    setDialogs(nullptr);
    ASSERT_EQ(seen.size(), 3u);
    // The error box is expected to carry "Test", the name the test main passes to
    // setUpApplication, instead of a fixed title.
    const QString titles[] = {QStringLiteral("Informacja"), QStringLiteral("Test"), QStringLiteral("Pytanie")};
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].title, titles[k]);
        // Every box must be transient for tip, the window whose handler raised it, even though
        // other was the active window.
        EXPECT_EQ(seen[k].transientParent, tip.windowHandle()) << k;
    }
}

TEST(FileDialogs, SizesDatesAndTypesInPolish)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kp1.kpw"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 726 zero bytes give a known value for the size column.
        f.write(QByteArray(726, '\0'));
        f.close();
        // setFileTime needs an open file; closing first flushes the written bytes, so no later
        // write moves the modification time.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 30)), QFileDevice::FileModificationTime));
    }
    setDialogs(std::make_unique<QtDialogs>());
    QStringList row, headers;
    ModalAnswers answers([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_TRUE(dialog);
        auto *view = dialog->findChild<QTreeView *>();
        ASSERT_TRUE(view);
        // The list fills in from a thread of its own.
        QAbstractItemModel *model = view->model();
        QElapsedTimer waited;
        waited.start();
        // Waits up to 10 s for the row. The name and size can appear before the type and date, so
        // the loop goes on until columns 2 and 3 are filled.
        while (waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const QModelIndexList found = model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                                       QStringLiteral("kp1.kpw"), 1, Qt::MatchExactly);
            if (!found.isEmpty()) {
                row.clear();
                for (int column = 0; column < 4; ++column)
                    row << found.first().siblingAtColumn(column).data().toString();
                if (!row[2].isEmpty() && !row[3].isEmpty())
                    break;
            }
        }
        for (int column = 0; column < 4; ++column)
            headers << model->headerData(column, Qt::Horizontal).toString();
        // Rejecting makes openFile return no value.
        dialog->reject();
    });
    FileDialogOptions options;
    options.title = QStringLiteral("Czytaj dokument");
    options.initialFolder = dir.path();
    options.filter = QStringLiteral("Dokumenty (*.kpw)");
    EXPECT_FALSE(dialogs().openFile(options).has_value());
    setDialogs(nullptr);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[1], QStringLiteral("726 bajty"));
    EXPECT_EQ(row[2], QStringLiteral("Nieznany typ"));
    EXPECT_EQ(row[3], QStringLiteral("15.12.2026 10:30"));
    EXPECT_EQ(headers, QStringList({QStringLiteral("Nazwa"), QStringLiteral("Rozmiar"), QStringLiteral("Rodzaj"),
                                    QStringLiteral("Data modyfikacji")}));
}

// Openbox's default theme draws captions in bold 8-point sans and leaves them the frame's
// width less its icon, three buttons and paddings, 117 pixels in all; a box of one short
// line was once narrower than "Informacja" needs, and the caption read "Inf… cja".
TEST(MessageBoxes, EveryBoxLeavesItsCaptionRoomInTheTitleBar)
{
    setDialogs(std::make_unique<QtDialogs>());
    QWidget window;
    window.show();
    QFont titleFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    std::vector<std::pair<QString, int>> seen;
    ModalAnswers answers([&](QWidget *box) {
        // The width is read while the box is shown, after its layout has sized it.
        seen.emplace_back(box->windowHandle()->title(), box->width());
        QMetaObject::invokeMethod(box, [box] { static_cast<QDialog *>(box)->done(QMessageBox::Ok); },
                                  Qt::QueuedConnection);
    });
    // Short texts give the narrowest boxes, where a title is most likely to be clipped; the yesNo
    // case reuses the Information title.
    const std::function<void()> boxes[] = {
        [] { dialogs().information(QStringLiteral("Zadania zapisane.")); },
        [] { dialogs().information(QStringLiteral("OK")); },
        [] { dialogs().question(QStringLiteral("Tak?")); },
        [] { dialogs().yesNo(QStringLiteral("Informacja"), QStringLiteral("?")); },
        [] { dialogs().errorBox(QStringLiteral("x")); },
    };
    for (const auto &show : boxes)
        show();
    setDialogs(nullptr);
    ASSERT_EQ(seen.size(), std::size(boxes));
    for (const auto &[title, width] : seen) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(width - 117, QFontMetrics(titleFont).horizontalAdvance(title));
    }
}

// A window closed by a click on one of its flat buttons is not under the pointer any more: opened
// again, that button is drawn as flat as the others until the pointer comes back.
TEST_F(UiTest, AButtonThatClosedItsWindowIsNotRaisedWhenTheWindowOpensAgain)
{
    QWidget window;
    window.resize(200, 100);
    auto *leave = new QToolButton(&window);
    leave->setAutoRaise(true);
    leave->setText(QStringLiteral("Powrót"));
    leave->setGeometry(10, 10, 80, 24);
    auto *other = new QToolButton(&window);
    other->setAutoRaise(true);
    other->setText(QStringLiteral("Powrót"));
    other->setGeometry(100, 10, 80, 24);
    QObject::connect(leave, &QToolButton::clicked, &window, [&window] { platform::closeWindow(&window); });
    platform::openWindow(&window, [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The pointer is moved onto the button so that it is marked under the mouse; the click then
    // closes the window through closeWindow.
    QTest::mouseMove(leave, leave->rect().center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(leave->underMouse()) << "the pointer is over the button";
    QTest::mouseClick(leave, Qt::LeftButton, {}, leave->rect().center());
    ASSERT_FALSE(window.isVisible());
    // The pointer is moved far away while the window is hidden, so no leave reaches the button
    // then; only the reset in closeWindow clears its hovered state.
    QCursor::setPos(window.geometry().bottomRight() + QPoint(300, 300));
    QCoreApplication::processEvents();

    platform::openWindow(&window, [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The two buttons share size, text and auto-raise, so their images match only if both are
    // drawn flat.
    const QImage shown = leave->grab().toImage(), flat = other->grab().toImage();
    EXPECT_TRUE(shown == flat) << "drawn raised, as if the pointer were still on it";
}

namespace {
// A form of four edits, two of them under a help panel that covers the top half.
struct CoveredForm {
    // Edits 0 and 1 sit at x 10 and 210, y 40, inside the panel's 0-100 band, and edits 2 and 3
    // sit at y 150 below it; the list at y 65 is covered too. The label's mnemonic targets edit 0,
    // and the panel's own button is expected to take focus when the panel shows.
    CoveredForm()
    {
        window.setFixedSize(400, 200);
        for (int k = 0; k < 4; ++k) {
            edits[k] = new QLineEdit(QStringLiteral("pole %1").arg(k), &window);
            edits[k]->setGeometry(10 + 200 * (k % 2), k < 2 ? 40 : 150, 150, 22);
        }
        street = new QLabel(QStringLiteral("&ulica"), &window);
        street->setGeometry(10, 120, 60, 20);
        street->setBuddy(edits[0]);
        list = new QListWidget(&window);
        list->addItems({QStringLiteral("jeden"), QStringLiteral("dwa")});
        list->setGeometry(200, 65, 150, 30);
        panel = new QFrame(&window);
        panel->setGeometry(0, 0, 400, 100);
        panel->setAutoFillBackground(true);
        close = new QPushButton(QStringLiteral("Zamknij"), panel);
        close->setGeometry(300, 60, 90, 30);
        panel->hide();
        CoveringPanel::install(panel, close);
        window.show();
        // Activating the window and waiting for it makes key events go to this window.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QLineEdit *edits[4];
    QLabel *street;
    QListWidget *list;
    QFrame *panel;
    QPushButton *close;
};
} // namespace

TEST(CoveringPanels, ControlsUnderAShownPanelTakeNoFocusAndItComesBackAfter)
{
    CoveredForm form;
    // Focus starts in edit 0, so the panel has a covered focus owner to move away from and later
    // restore.
    form.edits[0]->setFocus();
    form.panel->show();
    EXPECT_TRUE(form.close->hasFocus());
    // Tab, mnemonic, click and the program's own setFocus: none reaches the two edits below.
    for (int k = 0; k < 12; ++k) {
        // Twelve tabs, each followed by typing, cycle through the focusable controls more than
        // once; any keystroke that reached edit 0 or 1 would change its text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    }
    QTest::keyClick(&form.window, Qt::Key_U, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    // A click at (20, 50) lands inside edit 0's area, which the shown panel covers.
    QTest::mouseClick(&form.window, Qt::LeftButton, {}, QPoint(20, 50));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    form.edits[1]->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    // The window itself, holding no control, lies under nothing.
    form.window.setFocus();
    EXPECT_TRUE(form.window.hasFocus());
    EXPECT_EQ(form.edits[0]->text(), QStringLiteral("pole 0"));
    EXPECT_EQ(form.edits[1]->text(), QStringLiteral("pole 1"));
    // The controls beside the panel are still reached.
    EXPECT_NE(form.edits[2]->text(), QStringLiteral("pole 2"));
    EXPECT_NE(form.edits[3]->text(), QStringLiteral("pole 3"));

    form.close->setFocus();
    form.panel->hide();
    // Hiding the panel returns focus to edit 0, the owner before the panel showed, even though the
    // close button held focus last.
    EXPECT_TRUE(form.edits[0]->hasFocus());
    QTest::keyClick(form.edits[0], Qt::Key_Tab);
    EXPECT_TRUE(form.edits[1]->hasFocus());
    QTest::keyClick(&form.window, Qt::Key_U, Qt::AltModifier);
    // Once the panel is gone, the mnemonic reaches edit 0 again.
    EXPECT_TRUE(form.edits[0]->hasFocus());
}

TEST(CoveringPanels, AListUnderThePanelTakesTheKeyboardAgainOnceItHides)
{
    // A list passes focus from its viewport on to itself: the two must come back as they were.
    CoveredForm form;
    const QPoint inside = form.list->viewport()->rect().center();
    // Two rounds check that a show and hide leaves the list and its viewport able to take focus
    // every time, not just the first time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        form.edits[1]->setFocus();
        form.panel->show();
        form.panel->hide();
        QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {}, inside);
        EXPECT_TRUE(form.list->hasFocus());
        // Tabbing away and tabbing back must land on the list itself, not on its viewport.
        QTest::keyClick(form.list, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_TRUE(form.list->hasFocus());
    }
}

TEST(CoveringPanels, FocusTakenBesideThePanelStaysThereWhenItHides)
{
    CoveredForm form;
    // The panel shows while edit 1, a covered control, has focus, and the program then focuses
    // edit 3 beside the panel; hiding the panel must not pull focus back to edit 1.
    form.edits[1]->setFocus();
    form.panel->show();
    form.edits[3]->setFocus();
    form.panel->hide();
    EXPECT_TRUE(form.edits[3]->hasFocus());
}
