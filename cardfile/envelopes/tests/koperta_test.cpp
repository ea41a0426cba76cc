// Tests of the envelope window.
#include "cardfile/tests/shownedit.h"
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/envelopes/koperta.h"
#include "ui_koperta_f.h"
#include "platform/files/paths.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/recordingprinter.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripteddialogs.h"
#include "print/czcionki.h"
#include "tests/support/closerequest.h"

#include <QFile>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

using platform::RecordedCall;
using platform::ScriptedDialogs;

namespace {

// The sample JPEG from the skeleton data, or an empty array if it cannot be opened.
QByteArray skeletonPicture()
{
    QFile f(QStringLiteral(SKELETON_DIR "/LOGO/Chmury.jpg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The layout file of a first start, built from its listed bytes.
QByteArray initialLayoutBytes()
{
    // The 480-byte layout record holds counted strings, a length byte then the characters, at
    // fixed offsets, with zeros elsewhere. As the saved records below show, the four sender lines
    // start at offsets 0, 81, 162 and 243, and here they are empty.
    QByteArray b(480, '\0');
    auto put = [&](int offset, const QByteArray &bytes) { b.replace(offset, bytes.size(), bytes); };
    put(324, QByteArray::fromHex("023530"));
    put(330, QByteArray::fromHex("03313030"));
    put(336, QByteArray::fromHex("03313530"));
    put(342, QByteArray::fromHex("03323030"));
    put(348, QByteArray::fromHex("023530"));
    put(354, QByteArray::fromHex("03313030"));
    put(360, QByteArray::fromHex("03313530"));
    put(366, QByteArray::fromHex("03323030"));
    put(372, QByteArray::fromHex("0135"));
    put(378, QByteArray::fromHex("0135"));
    put(429, QByteArray::fromHex("0135"));
    return b;
}

} // namespace

class KopertaTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        czcionki::resetState();
        QDir(data.path()).mkpath(QStringLiteral("Koperty"));
        std::array<QString, 3> company = {QStringLiteral("Firma Żak"), QStringLiteral("ul. Polna 1"),
                                          QStringLiteral("00-950 Wieś")};
        for (int k = 0; k < 6; ++k)
            cardfile::companyData().data.setLine(k, k < 3 ? company[std::size_t(k)] : QString());
        window = std::make_unique<Tkoperta_f>();
        koperta_f = window.get();
    }
    void TearDown() override
    {
        // The global is cleared before the window is destroyed. The printer and company data go
        // back to their defaults for the next test.
        koperta_f = nullptr;
        window.reset();
        platform::setPrinter(nullptr);
        cardfile::companyData().data = cardfile::CompanyData();
        WindowTest::TearDown();
    }
    bool open(const QString &imie = QStringLiteral("Jan"), const QString &nazwisko = QStringLiteral("Kowalski"))
    {
        // Returns false when the opening does not complete, which the missing-admin-folder test
        // relies on. The two address lines are fixed, and only the names vary.
        return platform::runGuarded([&] {
            openEnvelope(data.path(), imie, nazwisko, QStringLiteral("ul. Łąkowa 3"), QStringLiteral("Kraków"));
        });
    }
    Ui::Tkoperta_f *ui() { return window->ui(); }
    // Returns 1-4 for the checked size button and 0 when none is checked, unlike the window's own
    // 0-based selectedSize.
    int selectedSize()
    {
        QRadioButton *r[] = {ui()->RadioButton1, ui()->RadioButton2, ui()->RadioButton3, ui()->RadioButton4};
        for (int k = 0; k < 4; ++k) {
            if (r[k]->isChecked())
                return k + 1;
        }
        return 0;
    }
    QString profile(const char *name) const { return data.file(QStringLiteral("Koperty/") + QLatin1String(name)); }
    void answerYes() { script->queue(ScriptedDialogs::yes()); }

    std::unique_ptr<Tkoperta_f> window;
};

TEST_F(KopertaTest, FirstOpeningCreatesTheDefaultFilesAndShowsThem)
{
    // The first opening writes four default files with no box shown. These are the layout record
    // as built above, a 243-byte logo record, a 3-byte options record and a 21-byte
    // form-of-address record; all but the layout are zero-filled.
    ASSERT_TRUE(open());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(data.bytes("Admini/dane_kop_1.dat"), initialLayoutBytes());
    EXPECT_EQ(data.bytes("Admini/dane_kop_log_1.dat"), QByteArray(243, '\0'));
    EXPECT_EQ(data.bytes("Admini/dane_kop_ori_1.dat"), QByteArray(3, '\0'));
    EXPECT_EQ(data.bytes("Admini/dane_kop_for.dat"), QByteArray(21, '\0'));

    EXPECT_EQ(selectedSize(), 1);
    EXPECT_EQ(ui()->Label7->text(), QStringLiteral("Rozmiar 50X50"));
    EXPECT_FALSE(ui()->logo->isChecked());
    EXPECT_FALSE(ui()->logo->isEnabled());
    EXPECT_FALSE(ui()->poziomo->isChecked());
    EXPECT_TRUE(ui()->o1->text().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));
    EXPECT_EQ(ui()->o2->text(), QStringLiteral("Jan"));
    EXPECT_EQ(ui()->o5->text(), QStringLiteral("Kraków"));
    EXPECT_EQ(ui()->n1->text(), QStringLiteral("Firma Żak"));
    EXPECT_EQ(ui()->n3->text(), QStringLiteral("00-950 Wieś"));
    EXPECT_TRUE(ui()->n4->text().isEmpty());
    EXPECT_EQ(ui()->l4->text(), QStringLiteral("200"));
    EXPECT_EQ(ui()->g_n->text(), QStringLiteral("5"));
    EXPECT_FALSE(ui()->Panel3->isVisible());
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(KopertaTest, StartUpCreateHandlerMakesTheFilesWithoutAnyBox)
{
    // FormCreate alone sets the data root and writes the default files but leaves the window
    // hidden.
    window->FormCreate();
    EXPECT_EQ(window->DataRoot(), data.path());
    EXPECT_EQ(data.bytes("Admini/dane_kop_1.dat"), initialLayoutBytes());
    EXPECT_EQ(data.bytes("Admini/dane_kop_ori_1.dat"), QByteArray(3, '\0'));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(KopertaTest, NoAdminFolderBelowTheDataRootLeavesTheWindowUnshown)
{
    // The network settings name a local folder that has no ADMINI.
    QTemporaryDir elsewhere;
    // siec.dat is 403 bytes: a first byte of 1, then a counted path. The opening shows one error,
    // leaves the window hidden and creates no ADMINI there.
    const QByteArray path = elsewhere.path().toUtf8();
    QByteArray settings(403, '\0');
    settings[0] = 1;
    settings.replace(1, path.size() + 1, char(path.size()) + path);
    data.put("Admini/siec.dat", settings);
    EXPECT_FALSE(open());
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_FALSE(QFileInfo::exists(elsewhere.path() + QStringLiteral("/ADMINI")));
}

TEST_F(KopertaTest, DefaultsSavedWithSizeThreeComeBackAtTheNextOpening)
{
    ASSERT_TRUE(open());
    ui()->n4->setText(QStringLiteral("tel. 12"));
    // Six digits is one more than the field's record holds. The label shows all six, but the saved
    // record keeps five, so the next opening shows 12345.
    ui()->l3->setText(QStringLiteral("123456"));
    ui()->g3->setText(QStringLiteral("77"));
    ui()->RadioButton3->click();
    EXPECT_EQ(ui()->Label7->text(), QStringLiteral("Rozmiar 123456X77"));
    ui()->poziomo->setChecked(true);
    ui()->o1->setText(QStringLiteral("Pan"));
    ui()->SpeedButton2->click();

    QByteArray layout = initialLayoutBytes();
    // One byte per character, so "Firma Żak" counts 9. Size 3's left position is cut to five
    // digits at offset 336. Its top at 360 has the field's spare byte zeroed rather than left from
    // the old value.
    layout.replace(0, 10, QByteArray("\x09" "Firma \xAF" "ak"));
    layout.replace(81, 12, QByteArray("\x0B" "ul. Polna 1"));
    layout.replace(162, 12, QByteArray("\x0B" "00-950 Wie\x9C"));
    layout.replace(243, 8, QByteArray("\x07" "tel. 12"));
    layout.replace(336, 6, QByteArray("\x05" "12345"));
    layout.replace(360, 4, QByteArray("\x02" "77\0", 4));
    EXPECT_EQ(data.bytes("Admini/dane_kop_1.dat"), layout);
    // The options record is the size (here 3), the logo tick and the landscape tick, one byte
    // each.
    EXPECT_EQ(data.bytes("Admini/dane_kop_ori_1.dat"), QByteArray("\x03\x00\x01", 3));
    EXPECT_EQ(data.bytes("Admini/dane_kop_for.dat"), QByteArray(21, '\0')) << "only Koniec writes it";

    // The sender lines come back only on demand; an opening shows the company lines.
    cardfile::companyData().data.setLine(0, QStringLiteral("Nowa firma"));
    // A second opening restores the saved size, label and landscape tick, but not the sender lines
    // or the form of address. Sender lines come from the company data, now with "Nowa firma" and
    // an empty fourth line. The recipient comes from the new contact.
    ASSERT_TRUE(open(QStringLiteral("Anna"), QStringLiteral("Nowak")));
    EXPECT_EQ(selectedSize(), 3);
    EXPECT_EQ(ui()->Label7->text(), QStringLiteral("Rozmiar 12345X77"));
    EXPECT_TRUE(ui()->poziomo->isChecked());
    EXPECT_EQ(ui()->n1->text(), QStringLiteral("Nowa firma"));
    EXPECT_TRUE(ui()->n4->text().isEmpty());
    EXPECT_EQ(ui()->o2->text(), QStringLiteral("Anna"));
    EXPECT_TRUE(ui()->o1->text().isEmpty());

    ui()->RadioButton1->click();
    ui()->poziomo->setChecked(false);
    answerYes();
    ui()->SpeedButton12->click();
    EXPECT_EQ(selectedSize(), 3);
    EXPECT_EQ(ui()->Label7->text(), QStringLiteral("Rozmiar 12345X77"));
    EXPECT_TRUE(ui()->poziomo->isChecked());
    EXPECT_EQ(ui()->n1->text(), QStringLiteral("Firma Żak"));
    EXPECT_EQ(ui()->n4->text(), QStringLiteral("tel. 12"));
}

TEST_F(KopertaTest, ReadingDefaultsAnsweredNoChangesNothing)
{
    ASSERT_TRUE(open());
    ui()->l1->setText(QStringLiteral("9"));
    // Answered no, nothing is read, so the edited position stays.
    script->queue(ScriptedDialogs::no());
    ui()->SpeedButton12->click();
    EXPECT_EQ(ui()->l1->text(), QStringLiteral("9"));
}

TEST_F(KopertaTest, DeletedDefaultFileFailsTheReadHalfway)
{
    ASSERT_TRUE(open());
    // The read goes options, logo, layout. With the logo file gone, the landscape tick is already
    // back at its saved value while l1 keeps 9. The error follows the yes question, the window
    // stays open and the file is not recreated.
    ui()->l1->setText(QStringLiteral("9"));
    ui()->poziomo->setChecked(true);
    QFile::remove(data.file("Admini/dane_kop_log_1.dat"));
    answerYes();
    ui()->SpeedButton12->click();
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[1].kind, ScriptedDialogs::Kind::Error);
    EXPECT_FALSE(ui()->poziomo->isChecked()) << "the options were read before the failure";
    EXPECT_EQ(ui()->l1->text(), QStringLiteral("9")) << "the layout was not reached";
    EXPECT_FALSE(platform::fileExists(data.file("Admini/dane_kop_log_1.dat")));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(KopertaTest, ProfileIsTheThreeRecordsInARow)
{
    ASSERT_TRUE(open());
    // Every field is overfilled. l_n's 60 characters are cut to 50 and nazwa's 240 to 230, while
    // "Łukasz" takes six bytes.
    ui()->n1->setText(QStringLiteral("Łukasz"));
    ui()->l_n->setText(QString(60, QLatin1Char('7')));
    ui()->nazwa->setText(QLatin1Char('/') + QString(239, QLatin1Char('a')));
    ui()->l_log->setText(QStringLiteral("3"));
    ui()->g_log->setText(QStringLiteral("2"));
    ui()->RadioButton4->click();
    ui()->logo->setChecked(true);
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::SaveFile, profile("firma.pro")));
    ui()->SpeedButton11->click();
    EXPECT_EQ(script->lastFileOptions().initialFolder, data.file("Koperty"));
    EXPECT_EQ(script->lastFileOptions().filter, QStringLiteral("Pliki profilów (*.pro)"));

    // A profile is the three default records end to end: layout 480 + logo 243 + options 3 = 726
    // bytes. The logo record holds the counted picture name at offset 0, at most 230 characters,
    // with l_log at 231 and g_log at 237. Options 4, 1, 0 mean size 4, logo ticked, portrait.
    QByteArray expected = initialLayoutBytes();
    expected.replace(0, 12, QByteArray("\x06\xA3ukasz\0\0\0\0\0", 12));
    expected.replace(81, 12, QByteArray("\x0B" "ul. Polna 1"));
    expected.replace(162, 12, QByteArray("\x0B" "00-950 Wie\x9C"));
    expected.replace(378, 51, QByteArray("\x32") + QByteArray(50, '7'));
    QByteArray logo(243, '\0');
    logo.replace(0, 231, QByteArray("\xE6/") + QByteArray(229, 'a'));
    logo.replace(231, 2, QByteArray("\x01" "3"));
    logo.replace(237, 2, QByteArray("\x01" "2"));
    expected += logo;
    expected += QByteArray("\x04\x01\x00", 3);
    EXPECT_EQ(QFileInfo(profile("firma.pro")).size(), 726);
    EXPECT_EQ(data.bytes("Koperty/firma.pro"), expected);
    // Saving leaves the title naming the default profile, and after the dialog the current
    // directory is the data root.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));
    EXPECT_EQ(platform::currentDirectory(), data.path());
}

TEST_F(KopertaTest, ReadingAProfileFillsAllButTheRecipient)
{
    ASSERT_TRUE(open());
    ui()->o1->setText(QStringLiteral("Pani"));
    // A profile with its fourth sender line and size 2's positions changed, and options for size 2
    // and landscape. Bytes past 726 are ignored.
    QByteArray bytes = initialLayoutBytes();
    bytes.replace(243, 5, QByteArray("\x04" "tel."));
    bytes.replace(330, 4, QByteArray("\x03" "111"));
    bytes.replace(354, 4, QByteArray("\x03" "222"));
    bytes += QByteArray(243, '\0');
    bytes += QByteArray("\x02\x00\x01", 3);
    bytes += QByteArray("longer files are read by their first record");
    data.put("Koperty/a.pro", bytes);
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, profile("a.pro")));
    ui()->SpeedButton10->click();
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();
    EXPECT_EQ(selectedSize(), 2);
    EXPECT_EQ(ui()->Label7->text(), QStringLiteral("Rozmiar 111X222"));
    EXPECT_TRUE(ui()->poziomo->isChecked());
    EXPECT_TRUE(ui()->n1->text().isEmpty());
    EXPECT_EQ(ui()->n4->text(), QStringLiteral("tel."));
    EXPECT_EQ(ui()->o1->text(), QStringLiteral("Pani"));
    EXPECT_EQ(ui()->o3->text(), QStringLiteral("Kowalski"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert ") + profile("a.pro"));

    // Sizes and ticks outside 1-4 and 0-1 leave the controls as they were.
    for (char size : {'\0', '\x05'}) {
        // Bytes 723, 724 and 725 are the options record within the profile. Ticking the logo just
        // before shows that an out-of-range value is skipped, not applied as unticked.
        bytes[723] = size;
        bytes[724] = 7;
        bytes[725] = 2;
        data.put("Koperty/b.pro", bytes);
        ui()->logo->setChecked(true);
        script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, profile("b.pro")));
        ui()->SpeedButton10->click();
        EXPECT_EQ(selectedSize(), 2) << int(size);
        EXPECT_TRUE(ui()->logo->isChecked());
        EXPECT_TRUE(ui()->poziomo->isChecked());
    }

    // Opening again starts from the defaults.
    ASSERT_TRUE(open());
    // Any profile read earlier is forgotten: size and title return to the defaults.
    EXPECT_EQ(selectedSize(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));
}

TEST_F(KopertaTest, ShortOrMissingProfileShowsTheErrorAndChangesNothing)
{
    ASSERT_TRUE(open());
    // 725 bytes is one short of a profile, and a missing file fails the same way. The first box
    // shown is the file dialog and the second the error. l1 and the title keep their defaults.
    data.put("Koperty/short.pro", QByteArray(725, '\0'));
    for (const char *name : {"short.pro", "none.pro"}) {
        script->clear();
        script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, profile(name)));
        ui()->SpeedButton10->click();
        ASSERT_EQ(script->shown().size(), 2u) << name;
        EXPECT_EQ(script->shown()[1].kind, ScriptedDialogs::Kind::Error);
        EXPECT_EQ(ui()->l1->text(), QStringLiteral("50"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));
    }
}

TEST_F(KopertaTest, CancelledDialogsLeaveEverythingAsItWas)
{
    ASSERT_TRUE(open());
    const QString elsewhere = data.file("DOKUMENTY");
    // The current directory is moved away to check that cancelled dialogs leave it there, whereas
    // a chosen file resets it. The print dialog answered false prints nothing. No profile is
    // written and the defaults file is unchanged.
    platform::setCurrentDirectory(elsewhere);
    ui()->l1->setText(QStringLiteral("9"));
    const QByteArray layout = data.bytes("Admini/dane_kop_1.dat");
    script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::OpenFile));
    ui()->SpeedButton10->click();
    script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::SaveFile));
    ui()->SpeedButton11->click();
    script->queue(ScriptedDialogs::cancel(ScriptedDialogs::Kind::OpenFile));
    ui()->SpeedButton6->click();
    script->queue(ScriptedDialogs::print(false));
    ui()->SpeedButton4->click();
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();
    EXPECT_EQ(platform::currentDirectory(), elsewhere);
    EXPECT_EQ(ui()->l1->text(), QStringLiteral("9"));
    EXPECT_TRUE(ui()->nazwa->text().isEmpty());
    EXPECT_EQ(data.bytes("Admini/dane_kop_1.dat"), layout);
    EXPECT_EQ(QDir(data.file("Koperty")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));
}

TEST_F(KopertaTest, PictureAttachedDroppedAndGone)
{
    data.put("LOGO/logo.jpg", skeletonPicture());
    const QImage picture = platform::loadJpegFile(data.file("LOGO/logo.jpg"));
    ASSERT_TRUE(open());
    platform::setCurrentDirectory(data.file("DOKUMENTY"));
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, data.file("LOGO/logo.jpg")));
    // Attaching puts the full path in nazwa and enables the logo box. It also decodes the file
    // into Image3 at its natural size and returns the current directory to the data root.
    ui()->SpeedButton6->click();
    EXPECT_EQ(script->lastFileOptions().filter, QStringLiteral("Pliki graficzne (*.jpg)"));
    EXPECT_EQ(ui()->nazwa->text(), data.file("LOGO/logo.jpg"));
    EXPECT_TRUE(ui()->logo->isEnabled());
    EXPECT_EQ(window->Image3().size(), picture.size());
    EXPECT_EQ(platform::currentDirectory(), data.path());

    ui()->logo->setChecked(true);
    // Detaching empties the name and disables the box but keeps the tick and the decoded picture.
    ui()->SpeedButton7->click();
    EXPECT_TRUE(ui()->nazwa->text().isEmpty());
    EXPECT_FALSE(ui()->logo->isEnabled());
    EXPECT_TRUE(ui()->logo->isChecked());
    EXPECT_EQ(window->Image3().size(), picture.size());

    // A profile naming a picture that is gone keeps the picture held and disables the box.
    QByteArray bytes = initialLayoutBytes();
    QByteArray logo(243, '\0');
    const QByteArray gone = data.file("LOGO/gone.jpg").toUtf8();
    logo.replace(0, gone.size() + 1, char(gone.size()) + gone);
    // The logo record names a file that is absent; the options 1, 1, 0 mean size 1, logo ticked,
    // portrait.
    bytes += logo + QByteArray("\x01\x01\x00", 3);
    data.put("Koperty/gone.pro", bytes);
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, profile("gone.pro")));
    ui()->SpeedButton10->click();
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();
    // The profile's name is shown even though the file is gone; the box is disabled and Image3
    // still holds the earlier picture.
    EXPECT_EQ(ui()->nazwa->text(), data.file("LOGO/gone.jpg"));
    EXPECT_FALSE(ui()->logo->isEnabled());
    EXPECT_EQ(window->Image3().size(), picture.size());
}

TEST_F(KopertaTest, UndecodablePictureShowsTheErrorAndKeepsThePath)
{
    data.put("LOGO/bad.jpg", QByteArray("not a picture"));
    ASSERT_TRUE(open());
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, data.file("LOGO/bad.jpg")));
    ui()->SpeedButton6->click();
    ASSERT_EQ(script->shown().size(), 2u);
    EXPECT_EQ(script->shown()[1].kind, ScriptedDialogs::Kind::Error);
    // After the error, the undecodable file's path stays in nazwa while Image3 is null.
    EXPECT_EQ(ui()->nazwa->text(), data.file("LOGO/bad.jpg"));
    EXPECT_TRUE(window->Image3().isNull());
}

TEST_F(KopertaTest, ALogoThatIsNoPictureFileIsReportedAndTheWindowStillOpens)
{
    // A counted form of address in its 21-byte record. The opening reads it after the logo, so
    // seeing it proves the opening went on past the failed logo.
    data.put("Admini/dane_kop_for.dat", counted("Szanowny Pan", 20));
    const QList<NoPictureFile> cases = noPictureFiles();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's path in a logo record: counted up to 230 characters, then 12 zero bytes for
        // l_log and g_log, 243 bytes in all.
        QByteArray logo = counted(c.path.toUtf8(), 230) + QByteArray(12, '\0');
        data.put("Admini/dane_kop_log_1.dat", logo);
        script->clear();
        EXPECT_TRUE(open()) << "the opening failed";
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(script->shown().size(), 1u);
        EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
        EXPECT_TRUE(script->shown()[0].text.contains(c.message)) << script->shown()[0].text.toStdString();
        EXPECT_TRUE(script->shown()[0].text.contains(c.path));
        EXPECT_EQ(ui()->nazwa->text(), c.path);
        EXPECT_EQ(ui()->o1->text(), QStringLiteral("Szanowny Pan")) << "the opening stopped at the logo";

        // The same logo from a profile: the box, and the window stays open.
        data.put("Koperty/logo.pro", initialLayoutBytes() + logo + QByteArray("\x01\x01\x00", 3));
        script->clear();
        script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, profile("logo.pro")));
        ui()->SpeedButton10->click();
        ASSERT_EQ(script->shown().size(), 2u);
        EXPECT_EQ(script->shown()[1].kind, ScriptedDialogs::Kind::Error);
        EXPECT_TRUE(script->shown()[1].text.contains(c.message));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->Image3().isNull());
    }
    ::alarm(0);
}

TEST_F(KopertaTest, DamagedDefaultPictureIsShownAsTheErrorAndTheWindowOpensWithoutIt)
{
    auto p = std::make_unique<platform::RecordingPrinter>(600);
    platform::RecordingPrinter *printer = p.get();
    platform::setPrinter(std::move(p));
    data.put("LOGO/logo.jpg", skeletonPicture());
    ASSERT_TRUE(open());
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, data.file("LOGO/logo.jpg")));
    ui()->SpeedButton6->click();
    ui()->logo->setChecked(true);
    // Attach, tick and save the defaults, then Koniec answered yes. The defaults then name the
    // picture, and the closed window still holds it.
    ui()->SpeedButton2->click();
    answerYes();
    ui()->SpeedButton1->click();
    ASSERT_FALSE(window->isVisible());
    ASSERT_FALSE(window->Image3().isNull());

    // The picture the defaults name is damaged after the last opening.
    data.put("LOGO/logo.jpg", skeletonPicture().left(300));
    // Two openings in a row each report the damage once, so nothing from the first failed load
    // carries into the second. Name and tick are kept, and the size label and title are still set.
    // Printing draws the texts but no picture while Image3 is null.
    for (int opening = 1; opening <= 2; ++opening) {
        script->clear();
        EXPECT_TRUE(open()) << opening;
        ASSERT_EQ(script->shown().size(), 1u) << opening;
        EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
        EXPECT_TRUE(window->isVisible()) << opening;
        EXPECT_TRUE(window->Image3().isNull());
        EXPECT_TRUE(ui()->Image2->pixmap().isNull());
        EXPECT_EQ(ui()->nazwa->text(), data.file("LOGO/logo.jpg"));
        EXPECT_TRUE(ui()->logo->isChecked());
        EXPECT_EQ(ui()->Label7->text(), QStringLiteral("Rozmiar 50X50")) << "the opening went on past the picture";
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));

        printer->clear();
        script->queue(ScriptedDialogs::print(true));
        ui()->SpeedButton4->click();
        EXPECT_FALSE(printer->calls(RecordedCall::Kind::TextOut).isEmpty());
        EXPECT_TRUE(printer->calls(RecordedCall::Kind::StretchDraw).isEmpty()) << opening;
        answerYes();
        ui()->SpeedButton1->click();
    }
}

TEST_F(KopertaTest, ShortDefaultFileIsShownAsTheErrorAndTheWindowOpensAtFirstStartValues)
{
    // Each file cut short of its record, with values that differ from a first start.
    QByteArray layout = initialLayoutBytes();
    // Values that differ from a first start, so a partly read record would show. Each case cuts
    // one file short or empties it, and the other three files are removed before the opening.
    layout.replace(324, 3, QByteArray("\x02" "99"));
    layout.replace(372, 2, QByteArray("\x01" "8"));
    QByteArray logo(243, '\0');
    logo.replace(0, 8, QByteArray("\x07/x.jpg\0"));
    logo.replace(231, 2, QByteArray("\x01" "7"));
    const struct {
        const char *file;
        QByteArray stored;
    } cases[] = {
        {"Admini/dane_kop_1.dat", layout.left(479)},
        {"Admini/dane_kop_1.dat", QByteArray()},
        {"Admini/dane_kop_log_1.dat", logo.left(240)},
        {"Admini/dane_kop_ori_1.dat", QByteArray("\x03\x01", 2)},
        {"Admini/dane_kop_for.dat", QByteArray("\x03" "Pan")},
    };
    for (const auto &c : cases) {
        for (const char *name : {"dane_kop_1.dat", "dane_kop_log_1.dat", "dane_kop_ori_1.dat", "dane_kop_for.dat"})
            QFile::remove(data.file(QStringLiteral("Admini/") + QLatin1String(name)));
        data.put(c.file, c.stored);
        script->clear();
        EXPECT_TRUE(open()) << c.file;
        ASSERT_EQ(script->shown().size(), 1u) << c.file;
        EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
        EXPECT_TRUE(script->shown()[0].text.contains(QStringLiteral("100"))) << script->shown()[0].text.toStdString();
        EXPECT_TRUE(window->isVisible()) << c.file;

        // Every control shows first-start values rather than the partial record's. l1 is 50 and g4
        // 200, the spacing fields are 5, and there is no picture name or logo position. Size 1 is
        // selected, nothing is ticked and the form of address is empty. The opening does not
        // rewrite the short file.
        EXPECT_EQ(ui()->l1->text(), QStringLiteral("50")) << c.file;
        EXPECT_EQ(ui()->g4->text(), QStringLiteral("200"));
        EXPECT_EQ(ui()->od->text(), QStringLiteral("5"));
        EXPECT_EQ(ui()->g_n->text(), QStringLiteral("5"));
        EXPECT_TRUE(ui()->nazwa->text().isEmpty());
        EXPECT_TRUE(ui()->l_log->text().isEmpty());
        EXPECT_EQ(selectedSize(), 1);
        EXPECT_FALSE(ui()->logo->isChecked());
        EXPECT_FALSE(ui()->logo->isEnabled());
        EXPECT_TRUE(ui()->o1->text().isEmpty());
        EXPECT_EQ(ui()->Label7->text(), QStringLiteral("Rozmiar 50X50"));
        EXPECT_EQ(ui()->n1->text(), QStringLiteral("Firma Żak"));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));
        EXPECT_EQ(data.bytes(c.file), c.stored) << "left alone until the user saves: " << c.file;

        // Saving writes the whole record again.
        ui()->SpeedButton2->click();
        ui()->o1->setText(QStringLiteral("Pani"));
        answerYes();
        ui()->SpeedButton1->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(data.bytes("Admini/dane_kop_1.dat").size(), 480);
        EXPECT_EQ(data.bytes("Admini/dane_kop_log_1.dat"), QByteArray(243, '\0'));
        EXPECT_EQ(data.bytes("Admini/dane_kop_ori_1.dat"), QByteArray("\x01\x00\x00", 3));
        EXPECT_EQ(data.bytes("Admini/dane_kop_for.dat"), QByteArray("\x04" "Pani") + QByteArray(16, '\0'));
    }
}

TEST_F(KopertaTest, ShortDefaultFileAtStartUpIsShownAndLeftAlone)
{
    // One byte of the three-byte options record. FormCreate reports it and leaves the file as it
    // is, yet still creates the form-of-address file.
    data.put("Admini/dane_kop_ori_1.dat", QByteArray("\x02", 1));
    window->FormCreate();
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(data.bytes("Admini/dane_kop_ori_1.dat"), QByteArray("\x02", 1));
    EXPECT_EQ(data.bytes("Admini/dane_kop_for.dat"), QByteArray(21, '\0')) << "the start went on";
}

TEST_F(KopertaTest, KoniecAndTheWindowManagersCloseAskThenWriteTheFormOfAddressCutToTwenty)
{
    // The Koniec button and a window-manager close request take the same path: a question first,
    // and nothing written unless it is answered yes.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Koniec", [&] { ui()->SpeedButton1->click(); }},
        {"close request", [&] { requestCloseAsTheWindowManager(window.get()); }},
    };
    for (const auto &[name, leave] : ways) {
        data.put("Admini/dane_kop_for.dat", QByteArray(21, '\0'));
        ASSERT_TRUE(open());
        ui()->o1->setText(QStringLiteral("Szanowny Pan Profesor"));
        ui()->l1->setText(QStringLiteral("9"));
        // Answered no, the window stays visible and the form-of-address file keeps its 21 zeros.
        script->queue(ScriptedDialogs::no());
        leave();
        EXPECT_TRUE(window->isVisible()) << name;
        EXPECT_EQ(script->shown().back().text, QStringLiteral("Koniec pracy ?")) << name;
        EXPECT_EQ(data.bytes("Admini/dane_kop_for.dat"), QByteArray(21, '\0')) << name;

        // Answered yes, the window is hidden and disabled. The form of address is written cut to
        // 20 characters with a count byte of 20. Positions edited but not saved are gone at the
        // next opening.
        answerYes();
        leave();
        EXPECT_FALSE(window->isVisible()) << name;
        EXPECT_FALSE(window->isEnabled()) << name;
        EXPECT_EQ(script->shown().back().text, QStringLiteral("Koniec pracy ?")) << name;
        EXPECT_EQ(data.bytes("Admini/dane_kop_for.dat"), QByteArray("\x14" "Szanowny Pan Profeso")) << name;

        ASSERT_TRUE(open());
        EXPECT_EQ(ui()->o1->text(), QStringLiteral("Szanowny Pan Profeso")) << name;
        EXPECT_EQ(ui()->l1->text(), QStringLiteral("50")) << name << ": unsaved positions are gone";
    }
    EXPECT_TRUE(script->problems().isEmpty());
}

TEST_F(KopertaTest, HelpPanelOpensAtItsPlaceAndCloses)
{
    ASSERT_TRUE(open());
    // SpeedButton9 shows the help panel at a fixed geometry and SpeedButton8 hides it. An opening
    // also hides it, even if it was left shown.
    ui()->SpeedButton9->click();
    EXPECT_TRUE(ui()->Panel3->isVisible());
    EXPECT_EQ(ui()->Panel3->geometry(), QRect(93, 62, 636, 390));
    ui()->SpeedButton8->click();
    EXPECT_FALSE(ui()->Panel3->isVisible());
    ui()->SpeedButton9->click();
    ASSERT_TRUE(open());
    EXPECT_FALSE(ui()->Panel3->isVisible());
}

TEST_F(KopertaTest, PrintsWhatTheControlsHold)
{
    auto p = std::make_unique<platform::RecordingPrinter>(600);
    platform::RecordingPrinter *printer = p.get();
    platform::setPrinter(std::move(p));
    // A 76-byte print-font record: a counted name at offset 4, the size at 68, and a style byte at
    // 72 that prints as bold.
    QByteArray font(76, '\0');
    font.replace(4, 8, QByteArray("\x07" "Courier"));
    font[68] = 12;
    font[72] = 1;
    data.put("FONT/font_mavisto.dat", font);

    ASSERT_TRUE(open());
    ui()->o1->setText(QStringLiteral("Pan"));
    // Size 2 puts the form of address at 100,100 units. The last recipient line lands at x 100 + 5
    // and y 100 + 5 + 4 × 5. The 13 calls are landscape, beginDoc, nine texts, endDoc and
    // portrait. The ticked logo draws nothing because no picture was attached.
    ui()->RadioButton2->click();
    ui()->poziomo->setChecked(true);
    ui()->logo->setChecked(true); // no picture loaded: text only
    script->queue(ScriptedDialogs::print(true));
    ui()->SpeedButton4->click();
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();

    const QList<RecordedCall> calls = printer->calls();
    ASSERT_EQ(calls.size(), 13);
    EXPECT_EQ(calls.front(), RecordedCall::setOrientation(platform::Orientation::Landscape));
    EXPECT_EQ(calls.back(), RecordedCall::setOrientation(platform::Orientation::Portrait));
    EXPECT_TRUE(printer->calls(RecordedCall::Kind::StretchDraw).isEmpty());
    const QList<RecordedCall> texts = printer->calls(RecordedCall::Kind::TextOut);
    EXPECT_EQ(texts[0].text, QStringLiteral("Firma Żak"));
    EXPECT_EQ(texts[0].x1, 5 * 24);
    EXPECT_EQ(texts[0].y1, 6 * 24);
    EXPECT_EQ(texts[0].font.name, QStringLiteral("Courier"));
    EXPECT_EQ(texts[0].font.height, -100);
    EXPECT_EQ(texts[0].font.style, platform::StyleBold);
    EXPECT_EQ(texts[4].text, QStringLiteral("Pan"));
    EXPECT_EQ(texts[4].x1, 100 * 24);
    EXPECT_EQ(texts[4].y1, 100 * 24);
    EXPECT_EQ(texts[8].text, QStringLiteral("Kraków"));
    EXPECT_EQ(texts[8].x1, 105 * 24);
    EXPECT_EQ(texts[8].y1, (100 + 5 + 20) * 24);
}

TEST_F(KopertaTest, PictureIsPrintedOnlyWhileItIsAttached)
{
    auto p = std::make_unique<platform::RecordingPrinter>(600);
    platform::RecordingPrinter *printer = p.get();
    platform::setPrinter(std::move(p));
    data.put("LOGO/logo.jpg", skeletonPicture());
    const QImage picture = platform::loadJpegFile(data.file("LOGO/logo.jpg"));
    ASSERT_TRUE(open());
    script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, data.file("LOGO/logo.jpg")));
    ui()->SpeedButton6->click();
    ui()->logo->setChecked(true);
    ui()->l_log->setText(QStringLiteral("3"));
    ui()->g_log->setText(QStringLiteral("2"));
    script->queue(ScriptedDialogs::print(true));
    ui()->SpeedButton4->click();
    const QList<RecordedCall> drawn = printer->calls(RecordedCall::Kind::StretchDraw);
    ASSERT_EQ(drawn.size(), 1);
    // Typed position 3,2 is scaled by 2.5: left 7.5 rounds to 8 and top is 5. The exclusive right
    // and bottom are (3 + width) × 2.5 and (2 + height) × 2.5, truncated, so the width is right −
    // 8.
    const int right = int(2.5 * (3 + picture.width()));
    const int bottom = int(2.5 * (2 + picture.height()));
    EXPECT_EQ(drawn[0], RecordedCall::stretchDraw(QRect(8, 5, right - 8, bottom - 5), picture.size()));

    printer->clear();
    // After detaching, no picture is drawn, although the tick stays and Image3 still holds the
    // picture.
    ui()->SpeedButton7->click();
    script->queue(ScriptedDialogs::print(true));
    ui()->SpeedButton4->click();
    EXPECT_TRUE(printer->calls(RecordedCall::Kind::StretchDraw).isEmpty());
}

TEST_F(KopertaTest, FontButtonWritesThePrintFont)
{
    Tfont_f fonts;
    // The global font_f points at a local font window during the click and is cleared before that
    // window goes out of scope.
    font_f = &fonts;
    ASSERT_TRUE(open());
    platform::FontChoice choice;
    choice.name = QStringLiteral("Courier");
    choice.size = 11;
    script->queue(ScriptedDialogs::font(choice));
    ui()->SpeedButton3->click();
    font_f = nullptr;
    // The chosen font goes into the same 76-byte record the printout reads: name at offset 4, size
    // at 68.
    const QByteArray written = data.bytes("FONT/font_mavisto.dat");
    ASSERT_EQ(written.size(), 76);
    EXPECT_EQ(written.mid(4, 8), QByteArray("\x07" "Courier"));
    EXPECT_EQ(written[68], 11);
}

TEST_F(KopertaTest, EveryReachableControlHasAName)
{
    ASSERT_TRUE(open());
    // Every line edit and button, shown or not, must carry an accessible name; a failure reports
    // the object name.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

TEST_F(KopertaTest, APicturePathLongerThanItsEditShowsItsBeginning)
{
    // A 109-character path, longer than the edit shows but within the logo record's 230
    // characters.
    const QString path = QStringLiteral("/home/uzytkownik/Dokumenty/Firma/Materialy reklamowe/Logo/2026/wersja ostateczna po poprawkach/logo-firmy.jpg");
    QByteArray logo(243, '\0');
    logo.replace(0, 231, counted(path.toUtf8(), 230));
    QByteArray bytes = initialLayoutBytes() + logo + QByteArray("\x01\x00\x00", 3);
    data.put("Koperty/dlugi.pro", bytes);
    // The three ways a picture name reaches nazwa: defaults at an opening, a profile read and a
    // picture chosen. Each must leave the edit showing the start of the path.
    const struct {
        const char *how;
        std::function<void()> fill;
    } cases[] = {
        {"the defaults at an opening", [&] {
             data.put("Admini/dane_kop_log_1.dat", logo);
             ASSERT_TRUE(open());
         }},
        {"a profile read", [&] {
             script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, profile("dlugi.pro")));
             ui()->SpeedButton10->click();
         }},
        {"a picture chosen", [&] {
             script->queue(ScriptedDialogs::file(ScriptedDialogs::Kind::OpenFile, path));
             ui()->SpeedButton6->click();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        ui()->nazwa->clear();
        c.fill();
        ASSERT_EQ(ui()->nazwa->text(), path);
        EXPECT_TRUE(showsItsBeginning(ui()->nazwa));
    }
    EXPECT_TRUE(script->problems().isEmpty()) << script->problems().join('\n').toStdString();
}
