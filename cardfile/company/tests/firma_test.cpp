// Tests of the company data window.
#include "cardfile/tests/shownedit.h"
#include "cardfile/tests/windowtest.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/company/firma.h"
#include "ui_firma_f.h"
#include "platform/files/paths.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripteddialogs.h"
#include "platform/ui/windows.h"
#include "tests/support/closerequest.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::ScriptedDialogs;

// Each test starts from the WindowTest fixture, whose data folder and scripted dialogs the checks
// read.
class FirmaTest : public WindowTest
{
protected:
    // Opens the window with FormCreate as its create handler. runGuarded returns false when that
    // handler throws, as a short file makes it do.
    bool open()
    {
        return platform::runGuarded([&] { platform::openWindow(&window, [&] { window.FormCreate(); }); });
    }
    Tfirma_f window;
};

TEST_F(FirmaTest, MissingFileIsCreatedAndTheWindowOpensEmpty)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(window.isVisible());
    // A new file is 306 zero bytes: six line slots of 51 bytes, with line k starting at offset
    // 51·k, as the next test reads them.
    EXPECT_EQ(data.bytes("Admini/firma.dat"), QByteArray(306, '\0'));
    for (QLineEdit *e : window.lines())
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.size(), QSize(597, 217));
}

TEST_F(FirmaTest, AkceptujStoresTheLinesAndUpdatesMemoryAtOnce)
{
    ASSERT_TRUE(open());
    // Fifty characters fill a line to the limit that both the edits and the file slots keep.
    const QString fifty(50, QLatin1Char('x'));
    const QStringList texts{QStringLiteral("Zakład Usług"), "ul. Krótka 1", "00-001 Łódź", "NIP 1", fifty, ""};
    for (int k = 0; k < 6; ++k)
        window.lines()[std::size_t(k)]->setText(texts[k]);
    // Typing 55 keys into the empty sixth line tests the edit's own limit, not the store's.
    QTest::keyClicks(window.lines()[5], QString(55, QLatin1Char('y')));
    EXPECT_EQ(window.lines()[5]->text().size(), 50) << "the edits take no more than 50";
    window.ui()->SpeedButton2->click();
    EXPECT_FALSE(window.isVisible());
    // Akceptuj both hides and disables the window.
    EXPECT_FALSE(window.isEnabled());
    // Memory holds the new line at once, without reading the file back.
    EXPECT_EQ(cardfile::companyData().data.line(2), QStringLiteral("00-001 Łódź"));
    const QByteArray file = data.bytes("Admini/firma.dat");
    // Offset 102 is the third slot; the expected value is the stored byte form of the typed line.
    EXPECT_EQ(file.mid(102, 51), counted("00-001 \xA3\xF3" "d\x9F", 50));
    EXPECT_EQ(file.mid(204, 51), counted(QByteArray(50, 'x'), 50));
    EXPECT_EQ(file.mid(255, 51), counted(QByteArray(50, 'y'), 50));
}

TEST_F(FirmaTest, RezygnujAndTheWindowManagersCloseDropWhatWasTyped)
{
    ASSERT_TRUE(open());
    window.lines()[0]->setText(QStringLiteral("Stara"));
    // A first Akceptuj stores "Stara", so that each way of leaving has a stored line to keep.
    window.ui()->SpeedButton2->click();
    const QByteArray stored = data.bytes("Admini/firma.dat");
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Rezygnuj", [&] { window.ui()->SpeedButton1->click(); }},
        {"close request", [&] { requestCloseAsTheWindowManager(&window); }},
    };
    // Each way of leaving starts from a freshly opened window and changes the first line. Memory,
    // the file and the next opening must all stay on "Stara".
    for (const auto &[name, leave] : ways) {
        ASSERT_TRUE(open());
        window.lines()[0]->setText(QStringLiteral("Nowa"));
        leave();
        EXPECT_FALSE(window.isVisible()) << name;
        EXPECT_FALSE(window.isEnabled()) << name;
        EXPECT_EQ(cardfile::companyData().data.line(0), QStringLiteral("Stara")) << name;
        EXPECT_EQ(data.bytes("Admini/firma.dat"), stored) << name;
        ASSERT_TRUE(open());
        EXPECT_EQ(window.lines()[0]->text(), QStringLiteral("Stara")) << name;
    }
    // Neither way of leaving shows a dialog.
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(FirmaTest, ShortFileGivesTheErrorAndTheWindowStaysHidden)
{
    // A 100-byte file is shorter than the 306 bytes a full file holds; the error text names its
    // size.
    data.put("Admini/firma.dat", QByteArray(100, '\0'));
    EXPECT_FALSE(open());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_TRUE(script->shown()[0].text.contains("100"));
}

TEST_F(FirmaTest, FailedStoreKeepsTheWindowOpen)
{
    ASSERT_TRUE(open());
    ::chmod(QFile::encodeName(data.file("Admini/firma.dat")).constData(), 0444);
    // The file is now read-only, so the store fails. The window stays open, one error dialog
    // appears, and the file keeps the zeros that open() wrote.
    window.lines()[0]->setText(QStringLiteral("x"));
    window.ui()->SpeedButton2->click();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].kind, ScriptedDialogs::Kind::Error);
    EXPECT_EQ(data.bytes("Admini/firma.dat"), QByteArray(306, '\0'));
}

TEST_F(FirmaTest, LinesFilledToCapacityShowTheirBeginning)
{
    // Lines of 50 characters; the last two edits are half as wide as the others.
    const QByteArray lines[] = {
        "Wojewodzkie Przedsiebiorstwo Wodociagow i Kanaliza",
        "ul. Marszalka Jozefa Pilsudskiego 123/45 lokal 678",
        "05-077 Warszawa-Wesola, wojewodztwo mazowieckie PL",
        "NIP 123-456-78-90, REGON 123456789, KRS 0000123456",
        "tel. +48 22 123 45 67, faks +48 22 123 45 68 w.123",
        "biuro.handlowe@wodociagi-warszawskie-wesola.com.pl",
    };
    QByteArray file;
    for (const QByteArray &line : lines) {
        ASSERT_EQ(line.size(), 50);
        // Each 50-character line fills its own slot to capacity.
        file += counted(line, 50);
    }
    data.put("Admini/firma.dat", file);
    ASSERT_TRUE(open());
    // Edits 4 and 5 are the narrow ones, so a full line has to scroll back to show its start
    // there.
    for (int k : {4, 5}) {
        QLineEdit *edit = window.lines()[std::size_t(k)];
        // The lines are plain ASCII, so toLatin1 compares them byte for byte.
        ASSERT_EQ(edit->text().toLatin1(), lines[k]);
        EXPECT_TRUE(showsItsBeginning(edit));
    }
}
