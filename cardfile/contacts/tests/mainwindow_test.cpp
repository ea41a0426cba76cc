// Tests of the main window: start-up, the list, the card, every button.
#include "cardfile/tests/shownedit.h"
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/contacts/cardfile_f.h"
#include "cardfile/contacts/startphotograph.h"
#include "ui_cardfile_f.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripteddialogs.h"
#include "platform/printer/currentprinter.h"
#include "platform/system/recordingaddressopener.h"
#include "platform/system/recordingprogramstarter.h"
#include "platform/system/systemservices.h"
#include <QTemporaryDir>
#include "platform/printer/recordingprinter.h"
#include "print/czcionki.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/picturecache.h"
#include "platform/jpeg/tests/jpegencoder.h"
#include "platform/text/cp1250.h"

#include <QFile>
#include <QImage>
#include <QThreadPool>
#include <algorithm>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::ScriptedDialogs;

namespace {
// A small JPEG as the fallback picture.
QByteArray cloudsJpeg(const QString &sourcePath)
{
    // Returns an empty array when the file cannot be opened, so the data folder then gets an empty
    // LOGO/Chmury.jpg instead of the test failing here.
    QFile f(sourcePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each test builds its own window through start() or by hand and answers every dialog in advance
// through script. TearDown destroys the window, so tests that loop over cases reset it themselves
// between runs.
class MainWindowTest : public WindowTest
{
protected:
    // The data folder gets a copy of LOGO/Chmury.jpg from the skeleton before any window exists.
    // Several tests recognise the fallback picture by that file name in Image1's accessible
    // description.
    void SetUp() override
    {
        WindowTest::SetUp();
        // font_f is created only when it is still null, so one instance serves every test that
        // follows.
        if (!font_f)
            font_f = new Tfont_f;
        data.put("LOGO/Chmury.jpg", cloudsJpeg(QStringLiteral(SKELETON_DIR "/LOGO/Chmury.jpg")));
    }
    void TearDown() override
    {
        // The window goes first, so its destructor still runs against the data folder and scripted
        // dialogs that the base fixture sets up.
        window.reset();
        WindowTest::TearDown();
    }
    // FormCreate runs outside any guard, so a failing start-up throws into the test. Tests that
    // expect a failed start construct the window themselves and wrap FormCreate in runGuarded.
    void start()
    {
        window = std::make_unique<Tcardfile_f>();
        window->FormCreate();
    }
    Ui::Tcardfile_f *ui() const { return window->ui(); }
    // The answer is queued before the click because the click opens the name dialog, and that
    // dialog takes the next queued answer.
    void add(const QString &name)
    {
        script->queue(ScriptedDialogs::input(name));
        ui()->SpeedButton2->click();
    }
    // Reads the texts in display order, so comparisons also check the order of the items.
    QStringList listTexts() const
    {
        QStringList texts;
        for (int i = 0; i < ui()->listazadan->count(); ++i)
            texts << ui()->listazadan->item(i)->text();
        return texts;
    }
    // Handlers are called directly here: the guard of a click would catch the test's stand-in
    // for the end of the process.
    template<typename Handler>
    bool endsProcess(Handler handler)
    {
        try {
            handler();
        } catch (const ProcessEnded &) {
            return true;
        }
        return false;
    }

    // Owned by the fixture; resetting it ends one case and lets the next start afresh.
    std::unique_ptr<Tcardfile_f> window;
};

// Starts on an empty data folder and checks each created file byte for byte. firma.dat,
// historia.dat, the counter and the store are created all zero at their fixed sizes.
TEST_F(MainWindowTest, FirstStartCreatesEveryFile)
{
    start();
    // The message after << is built only when the expectation fails, so front() is called only on
    // a non-empty list.
    EXPECT_TRUE(script->shown().empty()) << script->shown().front().text.toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorlin"));
    EXPECT_EQ(data.bytes("Admini/firma.dat"), QByteArray(306, '\0'));
    EXPECT_EQ(data.bytes("Admini/wer.dat"), counted(cardfile::kProgramVersionCode, 10));
    EXPECT_EQ(data.bytes("Admini/historia.dat"), QByteArray(79, '\0'));
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_id_tematow.dat"), QByteArray(4, '\0'));
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), QByteArray(437373, '\0'));
    // The folder list is built from the current directory, which the base fixture has set to the
    // data folder.
    EXPECT_EQ(data.bytes("vaulter_config.dat"), cardfile::archiveFolderList(platform::currentDirectory()).bytes());
    EXPECT_EQ(ui()->listazadan->count(), 0);
    EXPECT_EQ(ui()->listazadan->currentRow(), -1);
    for (QLineEdit *e : window->cardEdits())
        EXPECT_TRUE(e->text().isEmpty());
    // The fallback picture is painted even when no contact is selected.
    EXPECT_FALSE(ui()->Image1->pixmap().isNull());
    EXPECT_FALSE(window->DataChanged());
}

TEST_F(MainWindowTest, AddSelectEditStoreAndEnd)
{
    start();
    add(QStringLiteral("Kowalski"));
    add(QStringLiteral("Nowak"));
    // Items get a three-digit number from 000 in the order they were added, then a space and the
    // name. Adding does not select the new item.
    EXPECT_EQ(listTexts(), (QStringList{"000 Kowalski", "001 Nowak"}));
    EXPECT_EQ(ui()->listazadan->currentRow(), -1);

    ui()->listazadan->setCurrentRow(1);
    ui()->ulica->setText(QStringLiteral("Długa 5"));
    EXPECT_TRUE(window->DataChanged());
    // The tick is called directly instead of waiting for the timer. It shows SpeedButton15 while
    // DataChanged() is true and hides it again on the first tick after SpeedButton9 has stored the
    // card.
    window->Timer1Timer();
    EXPECT_TRUE(ui()->SpeedButton15->isVisibleTo(window.get()));
    ui()->SpeedButton9->click();
    EXPECT_FALSE(window->DataChanged());
    window->Timer1Timer();
    EXPECT_FALSE(ui()->SpeedButton15->isVisibleTo(window.get()));

    // Changing the row reloads the card fields from the store. Row 0 never got a street, so the
    // edit is empty, and row 1 gives back what was stored.
    ui()->listazadan->setCurrentRow(0);
    EXPECT_EQ(ui()->ulica->text(), QString());
    ui()->listazadan->setCurrentRow(1);
    EXPECT_EQ(ui()->ulica->text(), QStringLiteral("Długa 5"));

    // Answering no to the end question throws nothing and leaves the window fully opaque.
    script->queue(ScriptedDialogs::no());
    EXPECT_FALSE(endsProcess([&] { window->SpeedButton27Click(); }));
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);

    // After yes the store file matches the in-memory record exactly. The 16 bytes from offset 32
    // of the history hold "1" in counted form, which records the run.
    script->queue(ScriptedDialogs::yes());
    EXPECT_TRUE(endsProcess([&] { window->SpeedButton27Click(); }));
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), window->store().book().record().bytes());
    EXPECT_EQ(data.bytes("Admini/historia.dat").mid(32, 16), counted("1", 15));
}

// FormCloseQuery writes the store but leaves historia.dat all zero, unlike the Koniec button.
TEST_F(MainWindowTest, CloseBoxWritesTheStoreButNotTheHistory)
{
    start();
    add(QStringLiteral("A"));
    script->queue(ScriptedDialogs::yes());
    EXPECT_TRUE(endsProcess([&] { window->FormCloseQuery(); }));
    // The first item is written as a length byte, here 5, followed by its five characters "000 A".
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat").mid(0, 6), QByteArray("\x05" "000 A"));
    EXPECT_EQ(data.bytes("Admini/historia.dat"), QByteArray(79, '\0'));
}

TEST_F(MainWindowTest, CloseBoxAnsweredNoKeepsTheWindowOpen)
{
    start();
    // The window must be shown so that close() sends a real close event. The queued no refuses it,
    // and the window stays visible.
    window->show();
    script->queue(ScriptedDialogs::no());
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(script->shown().back().text, QStringLiteral("Koniec pracy ?"));
}

TEST_F(MainWindowTest, AnEndThatCannotWriteLeavesTheWindowShownAndWhole)
{
    struct Case {
        const char *name;
        const char *readOnlyFolder; // no write bits: the write fails with code 5
        bool closeBox;
    };
    // Two cases make the store write fail and one makes the history write fail. Both end paths are
    // covered for the store.
    const Case cases[] = {
        {"Koniec, store not written", "NOTATKI", false},
        {"close box, store not written", "NOTATKI", true},
        {"Koniec, run not recorded", "Admini", false},
    };
    // The store files are removed before each case, so every start creates them fresh. The Admini
    // and NOTATKI folders stay in place.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from a first start.
        for (const char *file : {"NOTATKI/Velmar_nazwy_tematow.dat", "NOTATKI/Velmar_id_tematow.dat"})
            QFile::remove(data.file(QLatin1String(file)));
        start();
        window->show();
        add(QStringLiteral("Alfa"));
        // The write bits are taken from the whole folder and are restored right after the end
        // attempt, before any assertion can leave the loop with the folder still read-only.
        const QByteArray fileName = QFile::encodeName(data.file(QLatin1String(c.readOnlyFolder)));
        ASSERT_EQ(::chmod(fileName.constData(), 0555), 0);
        // Taken after add(), so only the dialogs of the end attempt are counted.
        const auto shownBefore = script->shown().size();

        script->queue(ScriptedDialogs::yes());
        if (c.closeBox)
            window->close();
        else
            ui()->SpeedButton27->click();

        ::chmod(fileName.constData(), 0755);
        // Two new dialogs are expected: the yes/no question and then the error box. Any extra
        // prompt or a missing error changes this count.
        ASSERT_EQ(script->shown().size(), shownBefore + 2);
        EXPECT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::Error);
        EXPECT_TRUE(window->isVisible());
        EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);

        // The contact is still there to be saved once the folder is writable again.
        script->queue(ScriptedDialogs::yes());
        // The second attempt writes the contact that the failed one kept. The first 9 bytes are
        // the length byte 8 and "000 Alfa".
        EXPECT_TRUE(endsProcess([&] { window->SpeedButton27Click(); }));
        EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat").left(9), QByteArray("\x08" "000 Alfa"));
        // The window is destroyed here because the next case calls start() again.
        window.reset();
    }
}

TEST_F(MainWindowTest, RenameKeepsThePositionAndDeleteSelectsTheFirst)
{
    start();
    for (const char *n : {"Alfa", "Beta", "Gamma"})
        add(QString::fromLatin1(n));
    ui()->listazadan->setCurrentRow(0);
    script->queue(ScriptedDialogs::input(QStringLiteral("Zulu")));
    // Renaming keeps the item's number and its row. Only the text after the number changes.
    ui()->SpeedButton13->click();
    EXPECT_EQ(listTexts(), (QStringList{"000 Zulu", "001 Beta", "002 Gamma"}));
    EXPECT_EQ(ui()->listazadan->currentRow(), 0);

    ui()->listazadan->setCurrentRow(1);
    script->queue(ScriptedDialogs::yes());
    // Deleting leaves the numbers of the other items alone: Gamma keeps 002. The selection moves
    // to row 0.
    ui()->SpeedButton3->click();
    EXPECT_EQ(listTexts(), (QStringList{"000 Zulu", "002 Gamma"}));
    EXPECT_EQ(ui()->listazadan->currentRow(), 0);
    // A delete writes the store file at once, so it already matches the in-memory record before
    // any end.
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), window->store().book().record().bytes());
}

TEST_F(MainWindowTest, SearchFindsForwardThenReportsAndStartsOver)
{
    start();
    for (const char *n : {"Kowalski", "Nowak", "Kowalczyk"})
        add(QString::fromLatin1(n));
    ui()->listazadan->setCurrentRow(0);
    ui()->coszukac->setText(QStringLiteral("Kowal"));
    // Return starts from the row after the selected one. Row 0, Kowalski, also contains "Kowal"
    // but is skipped, and Kowalczyk at row 2 is found.
    QTest::keyClick(ui()->coszukac, Qt::Key_Return);
    EXPECT_EQ(ui()->listazadan->currentRow(), 2);
    script->queue(ScriptedDialogs::ok());
    // With no further match, SpeedButton30 shows the information box, clears the search text and
    // goes back to row 0.
    ui()->SpeedButton30->click();
    EXPECT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::Information);
    EXPECT_EQ(script->shown().back().text,
              QStringLiteral("Na liście nie ma wpisu zawierającego podany ciąg znaków."));
    EXPECT_EQ(ui()->coszukac->text(), QString());
    EXPECT_EQ(ui()->listazadan->currentRow(), 0);
}

TEST_F(MainWindowTest, PhotographIsPickedStoredAndAMissingOneShowsTheFallback)
{
    start();
    add(QStringLiteral("A"));
    ui()->listazadan->setCurrentRow(0);
    const QString photo = data.file("LOGO/Chmury.jpg");
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, photo));
    // A picked file is tracked apart from the edits: PhotoPicked() becomes true while
    // DataChanged() stays false. The path reaches the store only on SpeedButton9.
    ui()->SpeedButton12->click();
    EXPECT_TRUE(window->PhotoPicked());
    EXPECT_FALSE(window->DataChanged());
    ui()->SpeedButton9->click();
    EXPECT_EQ(window->store().book().text(cardfile::ContactField::PhotoPath, 0), photo);

    // The path is set to a missing file directly in the book, with no dialog. listazadanClick then
    // reloads the card from it.
    window->store().book().setText(cardfile::ContactField::PhotoPath, 0, data.file("brak.jpg"));
    window->listazadanClick();
    EXPECT_TRUE(script->problems().isEmpty());
    // Exactly two dialogs are expected: the name input and the file dialog. A box about the
    // missing file would make three.
    EXPECT_EQ(script->shown().size(), 2u) << "no error box for a missing photograph";
}

TEST_F(MainWindowTest, FullBookSaysWhy)
{
    start();
    // 501 contacts are added through the store itself, with no dialogs, so the add through the
    // button is refused as full.
    for (int i = 0; i < 501; ++i)
        window->store().add(QStringLiteral("k"));
    add(QStringLiteral("jeden za dużo"));
    ASSERT_FALSE(script->shown().empty());
    EXPECT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::Information);
    EXPECT_EQ(script->shown().back().text, cardfile::ContactStore::refusalText(cardfile::ContactStore::AddOutcome::BookFull));
}

TEST_F(MainWindowTest, UnreadableStoreIsNotOverwrittenOnExit)
{
    data.put("NOTATKI/Velmar_id_tematow.dat", QByteArray(4, '\0'));
    data.put("NOTATKI/Velmar_nazwy_tematow.dat", QByteArray("\x05" "000 A"));
    // The short store makes the start-up fail. runGuarded catches that failure and shows it as a
    // single error box.
    window = std::make_unique<Tcardfile_f>();
    platform::runGuarded([&] { window->FormCreate(); });
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
    script->queue(ScriptedDialogs::yes());
    EXPECT_TRUE(endsProcess([&] { window->SpeedButton27Click(); }));
    // The store that could not be read is left exactly as it was, even though ending answers yes.
    EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), QByteArray("\x05" "000 A"));
}

TEST_F(MainWindowTest, HelpPanelShowsAndHides)
{
    start();
    // The window is shown so that isVisible() reflects Panel1's own visibility.
    window->show();
    ui()->SpeedButton6->click();
    EXPECT_TRUE(ui()->Panel1->isVisible());
    EXPECT_EQ(ui()->Panel1->geometry(), QRect(8, 83, 812, 578));
    EXPECT_TRUE(ui()->Memo1->toPlainText().startsWith(QStringLiteral("Velmar\n\n1. Dodaj kontakt.")));
    ui()->SpeedButton7->click();
    EXPECT_FALSE(ui()->Panel1->isVisible());
}

TEST_F(MainWindowTest, EveryControlHasAnAccessibleName)
{
    start();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Only tool buttons, line edits and list widgets are checked. The object name in the
        // failure message tells which control has no name.
        if (qobject_cast<QToolButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QListWidget *>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(ui()->mail->accessibleName(), QStringLiteral("E-mail"));
    EXPECT_EQ(ui()->SpeedButton2->accessibleName(), QStringLiteral("Dodaj"));
}

TEST_F(MainWindowTest, PrintThroughTheDialogInTheChosenFont)
{
    start();
    add(QStringLiteral("Nowak"));
    auto p = std::make_unique<platform::RecordingPrinter>(300);
    // The raw pointer stays valid while the printer is installed. The installation is undone at
    // the end of the test.
    platform::RecordingPrinter *printer = p.get();
    platform::setPrinter(std::move(p));

    script->queue(ScriptedDialogs::print(false));
    ui()->SpeedButton8->click();
    // Cancelling the print dialog makes no call at all on the printer.
    EXPECT_TRUE(printer->calls().empty()) << "Cancel prints nothing";

    script->queue(ScriptedDialogs::font({QStringLiteral("Courier"), 12, 0, 0, true}));
    ui()->SpeedButton22->click();
    // The chosen font is saved to FONT/font_mavisto.dat as a 76-byte record.
    EXPECT_EQ(data.bytes("FONT/font_mavisto.dat").size(), 76);
    script->queue(ScriptedDialogs::print(true));
    ui()->SpeedButton8->click();
    const auto texts = printer->calls(platform::RecordedCall::Kind::TextOut);
    // Two TextOut calls are made. The second prints the list item in the chosen font at height
    // -50, so the font choice reaches the print.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, QStringLiteral("000 Nowak"));
    EXPECT_EQ(texts[1].font.name, QStringLiteral("Courier"));
    EXPECT_EQ(texts[1].font.height, -50);
    EXPECT_TRUE(script->problems().isEmpty());
    // The recording printer is uninstalled so that no later code uses it after this test's
    // unique_ptr is gone.
    platform::setPrinter(nullptr);
}

TEST_F(MainWindowTest, DeleteShowsLongItemsAsTheStoreKeepsThem)
{
    start();
    const QString longName(250, QLatin1Char('d'));
    add(QStringLiteral("krótki"));
    add(longName);
    add(QStringLiteral("trzeci"));
    // The item is "001 " plus 250 characters, 254 in all. The list shows it in full until
    // something rebuilds the list.
    EXPECT_EQ(listTexts().at(1).size(), 254) << "shown whole until the next delete";
    ui()->listazadan->setCurrentRow(0);
    script->queue(ScriptedDialogs::yes());
    ui()->SpeedButton3->click();
    // The delete rebuilds the list from the store, which keeps only the first 200 characters of an
    // item. The long item now shows cut to 200.
    EXPECT_EQ(listTexts(), (QStringList{(QStringLiteral("001 ") + longName).left(200), "002 trzeci"}));
    EXPECT_EQ(listTexts(), window->store().items());
}

TEST_F(MainWindowTest, FailedCounterWriteStillShowsTheAddedItem)
{
    start();
    add(QStringLiteral("Alfa"));
    ::chmod(QFile::encodeName(data.file("NOTATKI/Velmar_id_tematow.dat")).constData(), 0444);
    add(QStringLiteral("Beta"));
    // An error box is shown for the failed write, yet the list and the store both still contain
    // Beta.
    EXPECT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(listTexts(), window->store().items());
    EXPECT_EQ(listTexts(), (QStringList{"000 Alfa", "001 Beta"}));
}

TEST_F(MainWindowTest, KeyboardFocusAloneSelectsNothing)
{
    start();
    add(QStringLiteral("Alfa"));
    window->show();
    ui()->listazadan->setFocus(Qt::TabFocusReason);
    // The pending events are processed so the focus change is fully handled before the selection
    // is checked.
    QCoreApplication::processEvents();
    // Tab focus alone leaves the store without a selection. Only setCurrentRow selects.
    EXPECT_EQ(window->store().selected(), -1);
    ui()->listazadan->setCurrentRow(0);
    EXPECT_EQ(window->store().selected(), 0);
}

namespace {
// Starts and opens nothing; keeps what would have been started, with the directory then.
struct CompanionFakes {
    // The recording starter and opener are installed while the object lives. The destructor puts
    // null back into SystemServices so no later test records into freed objects.
    CompanionFakes()
    {
        platform::SystemServices::setStarter(&starter);
        platform::SystemServices::setOpener(&opener);
    }
    ~CompanionFakes()
    {
        platform::SystemServices::setStarter(nullptr);
        platform::SystemServices::setOpener(nullptr);
    }
    platform::RecordingProgramStarter starter;
    platform::RecordingAddressOpener opener;
};
} // namespace

TEST_F(MainWindowTest, CompanionButtons)
{
    start();
    CompanionFakes fakes;
    // Returns an empty string when nothing has been started yet.
    auto lastLine = [&] { return fakes.starter.calls().isEmpty() ? QString() : fakes.starter.calls().last().commandLine; };

    // Without a selection only the buttons that need none start anything.
    for (QToolButton *b : {ui()->SpeedButton4, ui()->SpeedButton31, ui()->SpeedButton26, ui()->SpeedButton29})
        b->click();
    EXPECT_TRUE(fakes.starter.calls().isEmpty());
    ui()->SpeedButton5->click();
    // SpeedButton5 needs no selection and starts terminy.exe with a fixed quoted argument.
    EXPECT_EQ(lastLine(), QStringLiteral("terminy.exe \"Fenwary\""));

    add(QStringLiteral("Drukarnia"));
    ui()->listazadan->setCurrentRow(0);
    ui()->imie->setText(QStringLiteral("Jan"));
    ui()->nazwisko->setText(QStringLiteral("Druk"));
    ui()->SpeedButton9->click(); // stored
    // The first name is changed after storing, so the buttons below show which one reads the edit
    // and which one reads the store.
    ui()->imie->setText(QStringLiteral("Nie zapisane"));

    ui()->SpeedButton4->click();
    // jotter.exe gets the item text in quotes and then its three-digit number.
    EXPECT_EQ(lastLine(), QStringLiteral("jotter.exe \"000 Drukarnia\" 000"));
    ui()->SpeedButton31->click();
    // remarkpad.exe reads the unsaved edit text, "Nie zapisane", while taskpad.exe below gets the
    // stored "Jan".
    EXPECT_EQ(lastLine(), QStringLiteral("remarkpad.exe 000.kom \"Komentarze dla: Nie zapisane Druk \""));
    ui()->SpeedButton29->click();
    EXPECT_EQ(lastLine(), QStringLiteral("taskpad.exe 000.adr \"Jan Druk \"  \" \""));

    const std::size_t before = std::size_t(fakes.starter.calls().size());
    // With an empty e-mail field nothing is started, and the number of recorded calls stays the
    // same.
    ui()->SpeedButton11->click(); // empty e-mail
    EXPECT_EQ(std::size_t(fakes.starter.calls().size()), before);
    ui()->mail->setText(QStringLiteral("jan@druk.example"));
    ui()->SpeedButton11->click();
    EXPECT_EQ(lastLine(), QStringLiteral("mailer.exe jan@druk.example"));

    // An empty www field opens nothing. After the address is filled in, exactly one call reaches
    // the opener.
    ui()->SpeedButton18->click(); // empty www
    EXPECT_TRUE(fakes.opener.calls().isEmpty());
    ui()->www->setText(QStringLiteral("www.druk.example"));
    ui()->SpeedButton18->click();
    ASSERT_EQ(fakes.opener.calls().size(), 1);
}

TEST_F(MainWindowTest, CompanionButtonsSetTheDataDirectoryWhereTheyShould)
{
    start();
    CompanionFakes fakes;
    QTemporaryDir elsewhere;
    const struct {
        QToolButton *button;
        bool changes;
    } cases[] = {
        {ui()->SpeedButton4, true},   {ui()->SpeedButton29, true}, {ui()->SpeedButton28, true},
        {ui()->SpeedButton16, true},  {ui()->SpeedButton21, true}, {ui()->SpeedButton5, false},
        {ui()->SpeedButton31, false}, {ui()->SpeedButton26, false},
    };
    // The current directory is moved away before each click. Buttons marked true must set it back
    // to the data folder, and the rest must leave it where it is.
    for (const auto &c : cases) {
        platform::setCurrentDirectory(elsewhere.path());
        c.button->click();
        EXPECT_EQ(QDir(platform::currentDirectory()).canonicalPath(),
                  QDir(c.changes ? data.path() : elsewhere.path()).canonicalPath())
            << c.button->text().toStdString();
    }
    // The data folder is made current again so later steps and TearDown use it.
    platform::setCurrentDirectory(data.path());
}

TEST_F(MainWindowTest, AfterAFailedStartTheContactsCannotBeChanged)
{
    // A valid book with one item, "003 Alfa". The "elsewhere" folder gets it so that a window
    // reading from the current directory would find a contact there.
    QByteArray book(kStoreSize, '\0');
    putElement(book, 0, 0, "003 Alfa");
    putElement(book, 1, 0, "003");
    const struct {
        const char *name;
        QByteArray store;
        bool withAdmini;
    } cases[] = {
        {"short store", QByteArray("\x05" "000 A"), true},
        {"empty store", QByteArray(), true},
        {"no Admini folder", book, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        // The window and the dialog record are cleared so each case counts its dialogs from the
        // start-up.
        script->clear();
        // Admini is removed and created again only when the case wants it, so the third case
        // starts with no Admini folder.
        QDir(data.file("Admini")).removeRecursively();
        if (c.withAdmini)
            QDir(data.path()).mkdir(QStringLiteral("Admini"));
        data.put("NOTATKI/Velmar_id_tematow.dat", int32le(7));
        data.put("NOTATKI/Velmar_nazwy_tematow.dat", c.store);
        // Another data folder, current when the buttons are pressed: nothing of it may be used.
        ContactBookFolder elsewhere;
        elsewhere.put("NOTATKI/Velmar_id_tematow.dat", int32le(3));
        elsewhere.put("NOTATKI/Velmar_nazwy_tematow.dat", book);

        window = std::make_unique<Tcardfile_f>();
        platform::runGuarded([&] { window->FormCreate(); });
        ASSERT_EQ(script->shown().size(), 1u);
        EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
        platform::setCurrentDirectory(elsewhere.path());
        ui()->listazadan->setCurrentRow(0);
        // Each change button answers with the same information box, so one ok is queued per click.
        for (QToolButton *b : {ui()->SpeedButton2, ui()->SpeedButton13, ui()->SpeedButton3, ui()->SpeedButton9}) {
            script->queue(ScriptedDialogs::ok());
            b->click();
            ASSERT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::Information) << b->text().toStdString();
            EXPECT_EQ(script->shown().back().text, cardfile::ContactStore::notLoadedText());
        }
        EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();
        // One start-up error plus four information boxes gives 5. A name input or a delete
        // question would raise the count.
        EXPECT_EQ(script->shown().size(), 5u) << "no name asked, no question";
        EXPECT_EQ(ui()->listazadan->count(), 0);

        // The photograph dialog still opens in the data folder, not in the current one.
        script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::OpenFile));
        // The file dialog's initial folder is the data folder, not the current "elsewhere" one,
        // and the picking is cancelled.
        ui()->SpeedButton12->click();
        EXPECT_EQ(QDir(script->lastFileOptions().initialFolder).canonicalPath(), QDir(data.path()).canonicalPath());
        EXPECT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::OpenFile);

        platform::setCurrentDirectory(data.path());
        script->queue(ScriptedDialogs::yes());
        // ProcessEnded is caught because either path may end the process. The checks after it must
        // run in both outcomes.
        try {
            if (c.withAdmini)
                window->SpeedButton27Click();
            else
                window->FormCloseQuery(); // Koniec would fail recording the run in no Admini
        } catch (const ProcessEnded &) {
        }
        // Both folders still hold exactly their original counter and store bytes.
        EXPECT_EQ(data.bytes("NOTATKI/Velmar_id_tematow.dat"), int32le(7));
        EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), c.store);
        EXPECT_EQ(elsewhere.bytes("NOTATKI/Velmar_id_tematow.dat"), int32le(3));
        EXPECT_EQ(elsewhere.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), book);
    }
}

TEST_F(MainWindowTest, EveryItemOfAHandWrittenStoreShowsAndStoresItsOwnCard)
{
    const struct {
        const char *name;
        // Each entry is written at the given index in the file. The list is expected to show the
        // entries ordered by their text, with free entries skipped.
        std::vector<std::pair<int, QByteArray>> entries; // index in the file, list text
        QStringList list;
    } cases[] = {
        {"out of order", {{0, "007 Zeta"}, {1, "003 Alfa"}}, {"003 Alfa", "007 Zeta"}},
        {"free entry first", {{1, "004 Beta"}}, {"004 Beta"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        script->clear();
        QByteArray file(kStoreSize, '\0');
        for (const auto &[index, text] : c.entries) {
            putElement(file, 0, index, text);
            // Each card's first name repeats its item text, so every row can be checked against
            // the card it loads.
            putElement(file, kStoreImie, index, "karta " + text);
        }
        data.put("NOTATKI/Velmar_nazwy_tematow.dat", file);
        data.put("NOTATKI/Velmar_id_tematow.dat", int32le(8));
        start();
        EXPECT_EQ(listTexts(), c.list);
        // Loading leaves the file untouched. The new layout appears only at the next write.
        EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), file) << "the file waits for its next write";

        // Each card is loaded, checked, given a street and stored in turn.
        for (int r = 0; r < c.list.size(); ++r) {
            ui()->listazadan->setCurrentRow(r);
            EXPECT_EQ(ui()->imie->text(), "karta " + c.list[r]);
            ui()->ulica->setText("ulica " + c.list[r]);
            ui()->SpeedButton9->click();
        }
        // After storing, the expected file has the cards at indexes 0, 1, … in list order, with
        // the hand-written positions and the gaps gone.
        QByteArray expected(kStoreSize, '\0');
        for (int r = 0; r < c.list.size(); ++r) {
            ui()->listazadan->setCurrentRow(r);
            EXPECT_EQ(ui()->imie->text(), "karta " + c.list[r]);
            EXPECT_EQ(ui()->ulica->text(), "ulica " + c.list[r]);
            putElement(expected, 0, r, c.list[r].toLatin1());
            putElement(expected, kStoreImie, r, "karta " + c.list[r].toLatin1());
            putElement(expected, kStoreUlica, r, "ulica " + c.list[r].toLatin1());
        }
        script->queue(ScriptedDialogs::yes());
        EXPECT_TRUE(endsProcess([&] { window->SpeedButton27Click(); }));
        EXPECT_EQ(data.bytes("NOTATKI/Velmar_nazwy_tematow.dat"), expected);
    }
}

namespace {
QImage plainPicture(const QColor &colour)
{
    // 16 by 16 pixels, so the pixel at (8, 8) is inside the single colour.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A file at a path of exactly length characters below folder.
QString pathOfLength(const QString &folder, int length)
{
    // Example: for a 40-character folder, dir is 141 characters. A length of 250 leaves a name of
    // 250 − 141 − 1 − 4 = 104, and 141 + 1 + 104 + 4 = 250 in all.
    const QString dir = folder + QLatin1Char('/') + QString(100, QLatin1Char('p'));
    const int name = length - int(dir.size()) - 1 - 4;
    // An empty result means the folder path is too long to reach the requested length.
    if (name < 1)
        return {};
    // The directory of 100 'p' characters must exist before the file can be written into it.
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QString(name, QLatin1Char('z')) + QStringLiteral(".jpg");
}
} // namespace

TEST_F(MainWindowTest, APhotographPathTheStoreCannotKeepIsRefusedAndChangesNothing)
{
    // ASSERT_TRUE inside a void lambda returns only from the lambda. The test itself goes on.
    auto writeFile = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    };
    const QString red = data.file(QStringLiteral("LOGO/czerwone zdjęcie.jpg"));
    writeFile(red, encodeJpeg(plainPicture(Qt::red)));
    // The Cyrillic folder name cannot be written in CP1250, so the store refuses it. "czerwone
    // zdjęcie" can, so it is accepted.
    QDir(data.path()).mkdir(QStringLiteral("фото"));
    const QString cyrillic = data.file(QStringLiteral("фото/a.jpg"));
    // 251 characters is one too many for the store. 250 is the longest path it accepts.
    const QString tooLong = pathOfLength(data.path(), 251);
    const QString longest = pathOfLength(data.path(), 250);
    ASSERT_FALSE(longest.isEmpty()) << "the temporary folder's path is too long for this test";
    for (const QString &path : {cyrillic, tooLong, longest})
        writeFile(path, encodeJpeg(plainPicture(Qt::green)));

    // The pictures are plain colours: the painted control's middle tells them apart.
    auto shows = [&](const QString &path) {
        // The middle pixel of the painted control is compared with the decoded file. A tolerance
        // of 16 per channel covers JPEG loss and scaling.
        const QImage painted = ui()->Image1->grab().toImage();
        const QRgb shown = painted.pixel(painted.width() / 2, painted.height() / 2);
        const QRgb expected = platform::loadJpegFile(path).pixel(8, 8);
        return std::abs(qRed(shown) - qRed(expected)) < 16 && std::abs(qGreen(shown) - qGreen(expected)) < 16
               && std::abs(qBlue(shown) - qBlue(expected)) < 16;
    };
    auto pick = [&](const QString &path) {
        // The ok answers the refusal box when one appears. After an accepted pick the ok stays
        // queued, and script->clear() below throws it away.
        script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, path));
        script->queue(ScriptedDialogs::ok());
        ui()->SpeedButton12->click();
    };

    start();
    add(QStringLiteral("Alfa"));
    add(QStringLiteral("Beta"));
    ui()->listazadan->setCurrentRow(0);
    pick(red);
    ui()->SpeedButton9->click();
    // Alfa now has the red picture stored, and the dialog record is cleared before the refused
    // paths are tried.
    ASSERT_TRUE(shows(red));
    script->clear();

    for (const QString &refused : {cyrillic, tooLong}) {
        SCOPED_TRACE(refused.toStdString());
        // After a stored pick: the refusal leaves nothing for the next store to take.
        ui()->listazadan->setCurrentRow(0);
        pick(refused);
        ASSERT_EQ(script->shown().back().kind, ScriptedDialogs::Kind::Information);
        // The refusal box quotes the refused path, and the red picture stays on show.
        EXPECT_EQ(script->shown().back().text, cardfile::ContactStore::photoPathRefusal(refused));
        EXPECT_TRUE(shows(red));
        ui()->listazadan->setCurrentRow(1);
        // Storing Beta after the refusal must not give Beta Alfa's red picture. The refused pick
        // leaves nothing pending.
        ui()->SpeedButton9->click();
        EXPECT_FALSE(shows(red)) << "Beta got Alfa's photograph";
        ui()->listazadan->setCurrentRow(0);
        EXPECT_TRUE(shows(red));

        // After a Cancel: the kept file name is still the last one chosen.
        script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::OpenFile));
        // Picking is cancelled first, then the refused path is picked. The dialog still proposes
        // red, the last accepted choice.
        ui()->SpeedButton12->click();
        pick(refused);
        EXPECT_EQ(script->lastFileOptions().initialName, red);
        ui()->SpeedButton9->click();
        ui()->listazadan->setCurrentRow(1);
        ui()->listazadan->setCurrentRow(0);
        EXPECT_TRUE(shows(red));
    }
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();

    const std::size_t before = script->shown().size();
    ui()->listazadan->setCurrentRow(1);
    pick(longest);
    // The 250-character path brings only the file dialog, with no refusal box.
    EXPECT_EQ(script->shown().size(), before + 1) << "no box for a path of 250 characters";
    script->clear();
    EXPECT_TRUE(shows(longest));
    ui()->SpeedButton9->click();
    script->queue(ScriptedDialogs::yes());
    EXPECT_TRUE(endsProcess([&] { window->SpeedButton27Click(); }));
    const QByteArray file = data.bytes("NOTATKI/Velmar_nazwy_tematow.dat");
    // The store keeps each path in CP1250 in a counted element of capacity 250. The first byte of
    // Beta's element equals 250, the full length.
    EXPECT_EQ(element(file, kStorePhoto, 0), counted(platform::toCp1250(red), 250));
    EXPECT_EQ(element(file, kStorePhoto, 1), counted(platform::toCp1250(longest), 250));
    EXPECT_EQ(std::uint8_t(element(file, kStorePhoto, 1).at(0)), 250);
}

namespace {
// The store with one contact, "000 Alfa", whose photograph path is `photo`.
QByteArray storeWithPhotograph(const QString &photo)
{
    // The number element holds "000" to match the item. The photograph path is stored in CP1250.
    QByteArray book(kStoreSize, '\0');
    putElement(book, 0, 0, "000 Alfa");
    putElement(book, 1, 0, "000");
    putElement(book, kStoreImie, 0, "Jan Alfa");
    putElement(book, kStorePhoto, 0, platform::toCp1250(photo));
    return book;
}
} // namespace

TEST_F(MainWindowTest, APhotographThatIsNoPictureFileShowsTheErrorAndTheWindow)
{
    const QList<NoPictureFile> cases = noPictureFiles();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        script->clear();
        data.put("NOTATKI/Velmar_nazwy_tematow.dat", storeWithPhotograph(c.path));
        data.put("NOTATKI/Velmar_id_tematow.dat", int32le(1));
        // As the program block runs it: the start-up under the guard, then the window shown.
        window = std::make_unique<Tcardfile_f>();
        // runGuarded returns false because the start-up fails on the photograph. The window is
        // still shown afterwards.
        EXPECT_FALSE(platform::runGuarded([&] { window->FormCreate(); }));
        window->show();
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(script->shown().size(), 1u);
        EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
        // The single error box names the problem and the path, while the list, the card and the
        // fallback picture are all loaded.
        EXPECT_TRUE(script->shown()[0].text.contains(c.message)) << script->shown()[0].text.toStdString();
        EXPECT_TRUE(script->shown()[0].text.contains(c.path));
        EXPECT_EQ(listTexts(), QStringList{"000 Alfa"});
        EXPECT_EQ(ui()->imie->text(), QStringLiteral("Jan Alfa"));
        EXPECT_EQ(ui()->Image1->accessibleDescription(), QStringLiteral("Chmury.jpg"));
    }
    ::alarm(0);
}

TEST_F(MainWindowTest, AHugePhotographShowsInThePhotographControl)
{
    // 108 megapixels: far more than is ever decoded whole, dark on the left, light on the right.
    const QString photo = data.file("LOGO/aparat.jpg");
    // A 12000 by 9000 ramp, dark at the left edge and light at the right, so the two sides of the
    // painted control tell it from the fallback.
    data.put("LOGO/aparat.jpg", encodeGrayRamp(12000, 9000));
    // The file must be larger than jpegBytesDecodedAtOnce, so that it goes down the path for large
    // files.
    ASSERT_GT(QFileInfo(photo).size(), platform::jpegBytesDecodedAtOnce) << "decoded aside at start-up";
    data.put("NOTATKI/Velmar_nazwy_tematow.dat", storeWithPhotograph(photo));
    data.put("NOTATKI/Velmar_id_tematow.dat", int32le(1));
    // As the program block does it: its first paint already shows the photograph.
    start();
    window->show();
    // The control is grabbed right after show(), with no wait for pool workers. The photograph
    // must already be painted.
    const QImage painted = ui()->Image1->grab().toImage();
    EXPECT_TRUE(script->shown().empty()) << script->shown().front().text.toStdString();
    EXPECT_EQ(ui()->Image1->accessibleDescription(), QStringLiteral("aparat.jpg"));
    const int middle = painted.height() / 2;
    EXPECT_LT(qGray(painted.pixel(10, middle)), 40);
    EXPECT_GT(qGray(painted.pixel(painted.width() - 10, middle)), 215);
}

namespace {

// A camera-sized amount of data (noise compresses badly) that still reads as one colour.
QByteArray noisyJpeg(QRgb base, int width = 900, int height = 700)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every call, so two calls differ only in their base
    // colour.
    std::uint32_t state = 2024;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Linear congruential step. Its top 6 bits give 0…63, and subtracting 32 gives a grain
            // of −32…31 around the base.
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 26) - 32;
            image.setPixel(x, y, qRgb(std::clamp(qRed(base) + grain, 0, 255),
                                      std::clamp(qGreen(base) + grain, 0, 255),
                                      std::clamp(qBlue(base) + grain, 0, 255)));
        }
    // Quality 98 keeps the noise, so the file stays large.
    return encodeJpeg(image, JpegKind::Baseline, 98);
}

// The workers' decodes are over and what they left for the window has run.
void finishPictureWork()
{
    // Waits for every pending decode on the global pool. The results then reach the window through
    // queued events.
    QThreadPool::globalInstance()->waitForDone();
    // Events are processed several times so that events posted while handling earlier ones also
    // run.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST_F(MainWindowTest, ALargePhotographFollowsTheSelectionWithoutHoldingItUp)
{
    const QByteArray red = noisyJpeg(qRgb(220, 30, 30));
    // The red file must be over the limit so its decode runs on a worker.
    ASSERT_GT(red.size(), platform::jpegBytesDecodedAtOnce);
    const QString redPath = data.file("LOGO/czerwone.jpg");
    const QString damagedPath = data.file("LOGO/uszkodzone.jpg");
    data.put("LOGO/czerwone.jpg", red);
    // Only the first two thirds of the red file are kept, so the damage shows during decoding, not
    // when the file is opened.
    data.put("LOGO/uszkodzone.jpg", red.left(red.size() * 2 / 3));
    QByteArray book(kStoreSize, '\0');
    const struct {
        const char *item, *imie;
        QString photo;
    } contacts[] = {{"000 Alfa", "Jan Alfa", {}}, {"001 Beta", "Ewa Beta", redPath}, {"002 Gamma", "Igor Gamma", damagedPath}};
    for (int i = 0; i < 3; ++i) {
        putElement(book, 0, i, contacts[i].item);
        // The number element is the first three characters of the item, e.g. "001" for "001 Beta".
        putElement(book, 1, i, QByteArray(contacts[i].item).left(3));
        putElement(book, kStoreImie, i, contacts[i].imie);
        putElement(book, kStorePhoto, i, platform::toCp1250(contacts[i].photo));
    }
    data.put("NOTATKI/Velmar_nazwy_tematow.dat", book);
    data.put("NOTATKI/Velmar_id_tematow.dat", int32le(3));

    const struct {
        const char *what;
        std::vector<int> rows; // selected one after another, at once
        QString shownLater;
        bool errorBox, changesMarker;
    } cases[] = {
        {"the photograph follows", {1}, "czerwone.jpg", false, false},
        {"damage in its data is reported when found", {2}, "Chmury.jpg", true, true},
        {"a selection moved on never gets the earlier photograph", {1, 0}, "Chmury.jpg", false, false},
        {"the latest of two photographs", {2, 1}, "czerwone.jpg", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        start();
        window->show();
        // Any decode started at start-up is finished and its dialogs cleared, so each case sees
        // only its own selections.
        finishPictureWork();
        script->clear();
        // The rows are selected back to back with no event processing in between, so an earlier
        // decode may still be running when the next row is chosen.
        for (int row : c.rows)
            ui()->listazadan->setCurrentRow(row);
        // The selection is done before the photograph is decoded: the fallback is on show.
        EXPECT_EQ(ui()->Image1->accessibleDescription(), QStringLiteral("Chmury.jpg"));
        EXPECT_EQ(ui()->imie->text(), QString::fromUtf8(contacts[c.rows.back()].imie));
        EXPECT_TRUE(script->shown().empty());

        // Only the latest selection's picture may be shown. In {1, 0} Alfa has no photograph, so
        // the fallback stays. In {2, 1} the damaged file is superseded and gives no error box.
        finishPictureWork();
        EXPECT_EQ(ui()->Image1->accessibleDescription(), c.shownLater);
        if (c.shownLater == QLatin1String("czerwone.jpg")) {
            const QImage painted = ui()->Image1->grab().toImage();
            const QRgb middle = painted.pixel(painted.width() / 2, painted.height() / 2);
            EXPECT_GT(qRed(middle), 180);
            EXPECT_LT(qGreen(middle), 80);
        }
        // Only the damaged case shows an error box naming the damaged path.
        ASSERT_EQ(script->shown().size(), c.errorBox ? 1u : 0u);
        if (c.errorBox) {
            EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
            EXPECT_TRUE(script->shown()[0].text.contains(damagedPath)) << script->shown()[0].text.toStdString();
        }
        // After one tick only the damaged case shows the unsaved-changes marker.
        window->Timer1Timer();
        EXPECT_EQ(ui()->SpeedButton15->isVisibleTo(window.get()), c.changesMarker);
    }
}

// The program block starts the first photograph's decode before the toolkit: the window
// shows the file as it is when the window reads it, whatever happened to it in between.
TEST_F(MainWindowTest, APhotographDecodedAheadOfStartUpIsShownOnlyWhileItsFileIsUnchanged)
{
    // A decode begun for another size would be wasted: the control is the size it was for.
    start();
    // The size handed to prefetchStartPhotograph must be the control's contents size.
    EXPECT_EQ(ui()->Image1->contentsRect().size(), Tcardfile_f::kPhotographShown);
    window.reset();

    // Both pictures share the noise pattern. Only the base colour tells them apart in the middle
    // pixel.
    const QByteArray red = noisyJpeg(qRgb(220, 30, 30)), blue = noisyJpeg(qRgb(30, 30, 220));
    ASSERT_GT(red.size(), platform::jpegBytesDecodedAtOnce);
    const QString photo = data.file("LOGO/aparat.jpg");
    const struct {
        const char *what;
        QByteArray later; // what the file holds when the window starts; empty: gone
        int red, blue;
    } cases[] = {
        {"unchanged: the decode begun ahead", red, 220, 30},
        {"rewritten meanwhile: the new picture", blue, 30, 220},
        {"removed meanwhile: the fallback", {}, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with the red file, which is the one the prefetch decodes.
        data.put("LOGO/aparat.jpg", red);
        data.put("NOTATKI/Velmar_nazwy_tematow.dat", storeWithPhotograph(photo));
        data.put("NOTATKI/Velmar_id_tematow.dat", int32le(1));
        script->clear();
        // The decode is started and waited for before any window exists. The file is then left,
        // rewritten or removed.
        cardfile::prefetchStartPhotograph(Tcardfile_f::kPhotographShown);
        QThreadPool::globalInstance()->waitForDone();
        if (c.later.isEmpty())
            QFile::remove(photo);
        else if (c.later != red)
            data.put("LOGO/aparat.jpg", c.later);
        start();
        window->show();
        const QImage painted = ui()->Image1->grab().toImage();
        EXPECT_TRUE(script->shown().empty());
        if (c.red < 0) {
            EXPECT_EQ(ui()->Image1->accessibleDescription(), QStringLiteral("Chmury.jpg"));
        } else {
            EXPECT_EQ(ui()->Image1->accessibleDescription(), QStringLiteral("aparat.jpg"));
            // A tolerance of 40 allows for the noise, whose grain is −32…31, plus JPEG loss.
            const QRgb middle = painted.pixel(painted.width() / 2, painted.height() / 2);
            EXPECT_NEAR(qRed(middle), c.red, 40);
            EXPECT_NEAR(qBlue(middle), c.blue, 40);
        }
        // Any decode started by the window is finished before it is destroyed.
        finishPictureWork();
        window.reset();
    }
}

TEST_F(MainWindowTest, CardFieldsFilledToCapacityShowTheirBeginning)
{
    // The fields of 50 characters, each full.
    const struct {
        // A pointer to the Ui member, so one loop can reach each edit.
        QLineEdit *Ui::Tcardfile_f::*edit;
        int array;
        QByteArray text;
    } fields[] = {
        {&Ui::Tcardfile_f::ulica, kStoreUlica, "UL. MARSZALKA WOJCIECHA WIEWIOROWSKIEGO 1234 M. 56"},
        {&Ui::Tcardfile_f::miejscowosc, kStoreUlica + 1, "Wawer-Wolomin-Warszawa-Miedzylesie WOJ.MAZOWIECKIE"},
        {&Ui::Tcardfile_f::mail, kStoreImie + 7, "WM.Wojciechowska@wielobranzowe-wodociagi-wawer.com"},
        {&Ui::Tcardfile_f::www, kStoreImie + 8, "www.przedsiebiorstwo-wielobranzowe-wawer-wa.com.pl"},
        {&Ui::Tcardfile_f::komunikator, kStoreImie + 9, "WMWojciechowska.wielobranzowe.wodociagi.wawer.waw1"},
    };
    QByteArray book(kStoreSize, '\0');
    putElement(book, 0, 0, "000 Alfa");
    putElement(book, 1, 0, "000");
    for (const auto &f : fields) {
        // Each text is exactly 50 characters, so each field is full.
        ASSERT_EQ(f.text.size(), 50);
        putElement(book, f.array, 0, f.text);
    }
    data.put("NOTATKI/Velmar_nazwy_tematow.dat", book);
    start();
    window->show();
    for (const auto &f : fields) {
        QLineEdit *edit = ui()->*f.edit;
        // The edit holds the whole text, and showsItsBeginning checks that the edit displays the
        // text from its first character.
        ASSERT_EQ(edit->text().toLatin1(), f.text);
        EXPECT_TRUE(showsItsBeginning(edit));
    }
}
