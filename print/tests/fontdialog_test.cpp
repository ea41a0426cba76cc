// The font-settings service with Qt's real font dialog, driven as a user drives it.
#include "print/czcionki.h"

#include "platform/files/paths.h"
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The same colour value the service's first dialog starts with.
constexpr std::uint32_t kWindowText = 0xFF000008u;

// A record as an earlier run left it: the name's spare bytes and the fillers hold leftovers.
QByteArray storedRecord(const QByteArray &name, std::int32_t size, std::uint8_t style, std::uint32_t color)
{
    // Bytes: colour low byte first at 0, name length at 4 and letters from 5, '~' up to byte 64,
    // fillers 65 to 67, size at 68, style at 72, and "abc" in 73 to 75.
    QByteArray r(76, '\0');
    for (int i = 0; i < 4; ++i)
        r[i] = char((color >> (8 * i)) & 0xFF);
    r[4] = char(name.size());
    r.replace(5, name.size(), name);
    for (int i = 5 + int(name.size()); i < 65; ++i)
        r[i] = '~';
    r.replace(65, 3, QByteArray("\x01\x02\x03", 3));
    for (int i = 0; i < 4; ++i)
        r[68 + i] = char((std::uint32_t(size) >> (8 * i)) & 0xFF);
    r[72] = char(style);
    r.replace(73, 3, QByteArray("abc"));
    return r;
}

// What the chooser shows, read from its controls as the user reads them.
struct Chooser {
    QFontDialog *fonts = nullptr;
    QListView *familyList = nullptr, *styleList = nullptr, *sizeList = nullptr;
    QLineEdit *familyEdit = nullptr, *styleEdit = nullptr, *sizeEdit = nullptr;
    QCheckBox *strikeOut = nullptr, *underline = nullptr;

    explicit Chooser(QDialog &dialog)
    {
        // The chooser is looked up inside the dialog; without it every pointer stays null and
        // complete() is false.
        fonts = dialog.findChild<QFontDialog *>();
        if (!fonts)
            return;
        // The chooser lays out family, style and size, each an edit above a list.
        QList<QLineEdit *> edits;
        // The sample text's edit is left out by its object name; the three edits that remain are
        // taken in the order findChildren returns them.
        for (QLineEdit *e : fonts->findChildren<QLineEdit *>())
            if (e->objectName() != QLatin1String("qt_fontDialog_sampleEdit"))
                edits << e;
        const QList<QListView *> lists = fonts->findChildren<QListView *>();
        // Any other count leaves the edits and lists null, which complete() reports.
        if (edits.size() != 3 || lists.size() != 3)
            return;
        familyEdit = edits[0], styleEdit = edits[1], sizeEdit = edits[2];
        familyList = lists[0], styleList = lists[1], sizeList = lists[2];
        // The effects, told apart by what they do to the sample.
        for (QCheckBox *box : fonts->findChildren<QCheckBox *>()) {
            const QFont before = fonts->currentFont();
            // Each box is clicked twice so that the dialog ends as it started, and the box is
            // named by which sample property the first click changed.
            box->click();
            const QFont after = fonts->currentFont();
            box->click();
            if (after.strikeOut() != before.strikeOut())
                strikeOut = box;
            else if (after.underline() != before.underline())
                underline = box;
        }
    }
    // Edits and lists are set together, so one of each stands for all six.
    bool complete() const { return familyEdit && styleList && underline && strikeOut; }

    void click(QListView *list, const QString &text) const
    {
        // Matches the exact display text and takes only the first match.
        const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                           Qt::MatchExactly);
        // The assertion returns from click only; the caller goes on.
        ASSERT_FALSE(found.isEmpty()) << qPrintable(text) << " is not in the list";
        // Scrolled first so that the row's rectangle lies in the viewport when it is clicked.
        list->scrollTo(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
    }
};

class FontDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("FONT");
        before = platform::currentDirectory();
        platform::setCurrentDirectory(dir.path());
        platform::setDialogs(std::make_unique<platform::QtDialogs>());
        czcionki::resetState();
    }
    void TearDown() override
    {
        platform::setDialogs(nullptr);
        platform::setCurrentDirectory(before);
    }
    QString filePath() const { return dir.path() + "/FONT/font_mavisto.dat"; }
    QByteArray file() const
    {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void putFile(const QByteArray &b) const
    {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    // Runs the font button: once the dialog is up, `user` plays the user, then OK is pressed.
    void saveThroughTheDialog(const std::function<void(QDialog &, const Chooser &)> &user)
    {
        runTheDialog([&](QDialog &dialog, const Chooser &chooser) {
            user(dialog, chooser);
            // Direct children only: the outer dialog's own buttons, not any inside the chooser.
            auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
            if (buttons && buttons->button(QDialogButtonBox::Ok)) {
                buttons->button(QDialogButtonBox::Ok)->click();
            } else {
                ADD_FAILURE() << "no OK button";
            }
        });
    }

    // Runs the font button with `user` playing the user; a dialog still open after it is
    // cancelled, so a test never hangs on it.
    void runTheDialog(const std::function<void(QDialog &, const Chooser &)> &user)
    {
        // ZapiszFonty blocks while the dialog is up, so a timer started before the call does the
        // user's part from inside the dialog's event loop.
        bool seen = false;
        int polls = 0;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                // After about ten seconds of polls at 10 ms, the timer gives up.
                if (++polls > 1000)
                    poll.stop(); // never came up; the test fails on `seen`
                return;
            }
            // Stopped first so that an event loop spun by the user's clicks cannot run this
            // handler a second time.
            poll.stop();
            seen = true;
            const Chooser chooser(*dialog);
            // An incomplete chooser fails the test without running the user's steps.
            if (chooser.complete())
                user(*dialog, chooser);
            else
                ADD_FAILURE() << "the font chooser's controls were not found";
            // Rejecting a dialog the user left open lets ZapiszFonty return and save nothing.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        window.ZapiszFonty(czcionki::kFileName);
        EXPECT_TRUE(seen) << "the font dialog never showed";
    }

    QTemporaryDir dir;
    QString before;
    Tfont_f window;
};

struct Face {
    const char *label;
    QByteArray name; // Windows-1250, as the file holds it
    QString installedAs; // empty: this machine lacks it
};

// Each face's name as stored, and the family the dialog is expected to show; the last entry is a
// name that no installed font answers to.
const Face kFaces[] = {
    {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans"},
    {"DejaVu Serif", "DejaVu Serif", "DejaVu Serif"},
    {"DejaVu Sans Mono", "DejaVu Sans Mono", "DejaVu Sans Mono"},
    {"Liberation Sans", "Liberation Sans", "Liberation Sans"},
    {"Liberation Serif", "Liberation Serif", "Liberation Serif"},
    {"Liberation Mono", "Liberation Mono", "Liberation Mono"},
    {"other spelling", "dejavu serif", "DejaVu Serif"},
    {"missing family", "\xAF\xF3\xB3w Brakuj\xB9" "cy", {}},
};

// Style bits as the tests read them: 1 bold, 2 italic, 4 underline, 8 strike-out.
const struct {
    const char *label;
    std::uint8_t bits;
} kStyles[] = {
    {"regular", 0}, {"bold", 1}, {"italic", 2}, {"bold italic", 3},
    {"underline", 4}, {"strike-out", 8}, {"bold italic underline strike-out", 15},
};

} // namespace

TEST_F(FontDialogTest, OkOnAnUntouchedDialogStoresTheSameRecord)
{
    // Size and colour vary with the running count n, so the faces and styles meet different sizes
    // and both colours.
    const int sizes[] = {10, 12, 8, 14, 9, 11, 13, 20};
    int n = 0;
    for (const Face &face : kFaces) {
        for (const auto &style : kStyles) {
            const int size = sizes[n % 8];
            const std::uint32_t color = n % 2 ? 0x00336699u : kWindowText;
            ++n;
            SCOPED_TRACE(std::string(face.label) + ", " + style.label + ", " + std::to_string(size) + " pt");
            // Each pass writes a fresh record, so one pass's save cannot feed the next.
            const QByteArray stored = storedRecord(face.name, size, style.bits, color);
            putFile(stored);
            saveThroughTheDialog([&](QDialog &, const Chooser &c) {
                // The user sees the stored font: its face where the machine has it, the style
                // row of its weight and slant, its size and its effects.
                const QString family = c.familyEdit->text();
                if (face.installedAs.isEmpty())
                    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << qPrintable(family);
                else
                    EXPECT_EQ(family, face.installedAs);
                const QString row = c.styleList->currentIndex().data().toString();
                EXPECT_EQ(row, c.styleEdit->text());
                // Bold and italic are read from the font that the selected row names, as the user
                // sees it.
                const QFont rowFont = QFontDatabase::font(family, row, size);
                EXPECT_EQ(rowFont.bold(), bool(style.bits & 1)) << qPrintable(row);
                EXPECT_EQ(rowFont.italic(), bool(style.bits & 2)) << qPrintable(row);
                EXPECT_EQ(c.sizeEdit->text(), QString::number(size));
                EXPECT_EQ(c.underline->isChecked(), bool(style.bits & 4));
                EXPECT_EQ(c.strikeOut->isChecked(), bool(style.bits & 8));
            });
            // OK on an untouched dialog must give back every byte, including the name's leftovers
            // and the fillers.
            EXPECT_EQ(file().toHex(' '), stored.toHex(' '));
        }
    }
}

TEST_F(FontDialogTest, WhatTheUserChangesIsStoredAndNothingElse)
{
    const QByteArray missing("\xAF\xF3\xB3w Brakuj\xB9" "cy");
    const struct {
        const char *label;
        QByteArray name;
        int size;
        std::uint8_t bits;
        std::function<void(const Chooser &)> user;
        QByteArray storedName;
        int storedSize;
        std::uint8_t storedBits;
    } cases[] = {
        {"another size", "Liberation Sans", 10, 2,
         [](const Chooser &c) { c.click(c.sizeList, "14"); }, "Liberation Sans", 14, 2},
        {"the bold row", "DejaVu Serif", 11, 4,
         [](const Chooser &c) { c.click(c.styleList, "Bold"); }, "DejaVu Serif", 11, 5},
        {"the upright row", "Liberation Mono", 9, 3,
         [](const Chooser &c) { c.click(c.styleList, "Regular"); }, "Liberation Mono", 9, 0},
        {"another family keeps bold italic", missing, 12, 3,
         [](const Chooser &c) { c.click(c.familyList, "Liberation Serif"); }, "Liberation Serif", 12, 3},
        {"another family keeps upright", "Liberation Sans", 10, 0,
         [](const Chooser &c) { c.click(c.familyList, "DejaVu Serif"); }, "DejaVu Serif", 10, 0},
        {"underline on, strike-out off", missing, 16, 9,
         [](const Chooser &c) {
             // Stored bits 9 are bold and strike-out; toggling both boxes gives bold and
             // underline, 5.
             c.underline->click();
             c.strikeOut->click();
         },
         missing, 16, 5},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.label);
        putFile(storedRecord(t.name, t.size, t.bits, kWindowText));
        saveThroughTheDialog([&](QDialog &, const Chooser &c) { t.user(c); });
        QByteArray expected = storedRecord(t.storedName, t.storedSize, t.storedBits, kWindowText);
        if (t.storedName != t.name) {
            // A new name is written over the old one; the bytes behind the longer one stay.
            expected = storedRecord(t.name, t.storedSize, t.storedBits, kWindowText);
            expected[4] = char(t.storedName.size());
            expected.replace(5, t.storedName.size(), t.storedName);
        }
        EXPECT_EQ(file().toHex(' '), expected.toHex(' '));
        // The current size follows the saved record after each OK.
        EXPECT_EQ(czcionki::CurrentFontSize(), t.storedSize);
    }
}

// The chooser inside the dialog is a dialog of its own; its keys must not close it alone.
TEST_F(FontDialogTest, EscapeCancelsTheWholeDialogWhereverTheFocusIsAndEnterIsOk)
{
    // Size 11 with underline, so a saved size of 14 shows in the file.
    const QByteArray stored = storedRecord("DejaVu Serif", 11, 4, kWindowText);
    const struct {
        const char *label;
        std::function<QWidget *(QDialog &, const Chooser &)> focus;
    } places[] = {
        {"family list", [](QDialog &, const Chooser &c) { return c.familyList; }},
        {"style list", [](QDialog &, const Chooser &c) { return c.styleList; }},
        {"size edit", [](QDialog &, const Chooser &c) { return c.sizeEdit; }},
        {"size list", [](QDialog &, const Chooser &c) { return c.sizeList; }},
        {"underline box", [](QDialog &, const Chooser &c) { return c.underline; }},
        {"colour button", [](QDialog &d, const Chooser &) {
             // The first push button directly inside the outer dialog is taken as the colour
             // button.
             return static_cast<QWidget *>(d.findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly));
         }},
    };
    for (const auto &place : places) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            // Enter on the colour button presses that button, as on any button.
            if (key == Qt::Key_Return && std::string(place.label) == "colour button")
                continue;
            SCOPED_TRACE(std::string(place.label) + (key == Qt::Key_Escape ? ", Escape" : ", Enter"));
            putFile(stored);
            bool closed = false;
            runTheDialog([&](QDialog &dialog, const Chooser &c) {
                // A change the user made, so that OK shows in the file.
                c.click(c.sizeList, "14");
                QWidget *target = place.focus(dialog, c);
                ASSERT_TRUE(target);
                target->setFocus();
                // Guards against a key being sent to a widget that did not take the focus.
                ASSERT_EQ(dialog.focusWidget(), target);
                QTest::keyClick(target, key);
                // Checked at once, before runTheDialog's reject would hide the dialog anyway.
                closed = !dialog.isVisible();
                // The embedded chooser must stay shown: only the outer dialog may close on the
                // key.
                EXPECT_FALSE(c.fonts->isHidden()) << "the chooser closed inside the dialog";
            });
            EXPECT_TRUE(closed) << "the dialog stayed open";
            // Escape keeps the stored bytes; Enter stores the size 14 clicked above.
            if (key == Qt::Key_Escape)
                EXPECT_EQ(file().toHex(' '), stored.toHex(' '));
            else
                EXPECT_EQ(file().toHex(' '), storedRecord("DejaVu Serif", 14, 4, kWindowText).toHex(' '));
        }
    }
}
