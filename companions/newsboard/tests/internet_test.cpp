/*
 * Drives the newsboard window through its command-line modes with a fake downloader, online test
 * and address opener installed in SetUp. Each test checks which URLs were asked for and in what
 * order, which files land in the Admini data folder, what the picture box and memo show, and which
 * addresses the two link buttons open. FormCreate always runs inside run, whose code is 0 when the
 * start ended the program and -1 when the window stays up. drawOffer is replaced, so the test's
 * draw field fixes the chosen offer and drawnFrom records how many names it was drawn from.
 */
#include "companions/tests/windowtest.h"

#include "companions/newsboard/internet.h"
#include "ui_internet_f.h"

#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/tests/jpegencoder.h"
#include "platform/system/fakedownloader.h"
#include "platform/system/forcedonlinetest.h"
#include "platform/system/recordingaddressopener.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"
#include "tests/support/closerequest.h"
#include "platform/system/tests/httptestserver.h"

#include <QDir>
#include <QPainter>
#include <functional>

namespace {

// Expectations follow whatever platform::downloadServer() returns, so they also hold under the
// override that the real-server test uses.
QString url(const QString &path)
{
    return QStringLiteral("http://") + platform::downloadServer() + path;
}

// The memo's text before any description is read: the four maker lines joined by single newlines.
// A test that still sees this text knows that no description replaced it.
QString addressBlock()
{
    return QStringList{platform::makerCopyright(), platform::makerTown(), platform::makerStreet(),
                       QStringLiteral("tel ") + platform::makerPhone()}
        .join(QLatin1Char('\n'));
}

// Line one is opened by SpeedButton2 and line two by SpeedButton3, as the card test checks.
const QByteArray cardLinks = "http://www.firma.example/\r\nmailto:biuro@firma.example\r\n";
// A description with CRLF endings and one non-ASCII byte; the card test expects it shown with
// plain newlines and no trailing line break.
const QByteArray cardText = "Nasza firma\r\nul. D\xB3uga 1\r\n";

} // namespace

// WindowTest is given the Admini folder to create in the data directory; the fixture adds the
// three fakes, the picture served by default and one window per test.
class NewsboardTest : public WindowTest
{
protected:
    NewsboardTest() : WindowTest({"Admini"}) {}

    // The fakes are installed before any FormCreate could ask the platform for them. The ASSERT
    // stops the test early because every picture check compares against these bytes. drawOffer
    // returns draw, a 1-based index, so the first name is chosen unless a test changes draw.
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::SystemServices::setDownloader(&downloader);
        platform::SystemServices::setOnlineTest(&online);
        platform::SystemServices::setOpener(&opener);
        picture = platform::makerPhotograph();
        ASSERT_FALSE(picture.isEmpty());
        window.drawOffer = [this](int count) {
            drawnFrom = count;
            return draw;
        };
    }
    // The services are pointed away from this fixture's members before WindowTest tears down and
    // those members are destroyed.
    void TearDown() override
    {
        platform::SystemServices::setDownloader(nullptr);
        platform::SystemServices::setOnlineTest(nullptr);
        platform::SystemServices::setOpener(nullptr);
        WindowTest::TearDown();
    }

    // The program name is put first as argv[0], so args holds only the real arguments.
    int start(const QStringList &args)
    {
        window.arguments = QStringList{QStringLiteral("newsboard")} + args;
        return run([&] { window.FormCreate(); });
    }
    // The three card files, in the order card mode requests them: picture, link file, description.
    void serveCard()
    {
        downloader.serve(url(QStringLiteral("/Tamrik/foto.jpg")), picture);
        downloader.serve(url(QStringLiteral("/Tamrik/velmar.txt")), cardLinks);
        downloader.serve(url(QStringLiteral("/Tamrik/opis_firmy.txt")), cardText);
    }
    // The name is pasted into the paths as it is, so an empty name serves .jpg, velmar_.txt and
    // opis_.txt.
    void serveOffer(const QString &name, const QByteArray &links, const QByteArray &text)
    {
        downloader.serve(url(QStringLiteral("/Tamrik/Reklama/") + name + QStringLiteral(".jpg")), picture);
        downloader.serve(url(QStringLiteral("/Tamrik/Reklama/velmar_") + name + QStringLiteral(".txt")), links);
        downloader.serve(url(QStringLiteral("/Tamrik/Reklama/opis_") + name + QStringLiteral(".txt")), text);
    }
    // Every URL the downloader saw, in order, including ones it could not serve.
    QStringList requested() const
    {
        QStringList out;
        for (const auto &r : downloader.requests())
            out << r.url;
        return out;
    }
    QStringList opened() const
    {
        QStringList out;
        for (const auto &c : opener.calls())
            out << c.address;
        return out;
    }
    // Both buttons are clicked in turn, so opened() lists the page before the mail address.
    void clickBothLinks()
    {
        window.ui()->SpeedButton2->click();
        window.ui()->SpeedButton3->click();
    }

    platform::FakeDownloader downloader;
    platform::ForcedOnlineTest online{true};
    platform::RecordingAddressOpener opener;
    QByteArray picture;
    // 1-based index returned by drawOffer; with three names, 2 picks the second.
    int draw = 1;
    // Stays -1 until drawOffer is called; after that, the number of names it drew from.
    int drawnFrom = -1;
    Tinternet_f window;
};

// No case downloads anything. With no argument, or an empty one, the program ends even when
// online. Offline, every argument ends it, d and k included. Online, a first argument that is not
// exactly d or k (D, K, dk, or x followed by d) keeps the window up with the address block, no
// picture and link buttons that open nothing.
TEST_F(NewsboardTest, CommandLineDecidesWhetherAnythingHappens)
{
    struct Case {
        QStringList args;
        bool online;
        bool ends;
    };
    const Case cases[] = {
        {{}, true, true},
        {{QString()}, true, true},
        {{QStringLiteral("d")}, false, true},
        {{QStringLiteral("k")}, false, true},
        {{QStringLiteral("D")}, false, true},
        {{QStringLiteral("x")}, false, true},
        {{QStringLiteral("D")}, true, false},
        {{QStringLiteral("K")}, true, false},
        {{QStringLiteral("dk")}, true, false},
        {{QStringLiteral("x"), QStringLiteral("d")}, true, false},
    };
    serveCard();
    for (const Case &c : cases) {
        const QString label = c.args.join(QLatin1Char(' ')) + (c.online ? " online" : " offline");
        // clear forgets the recorded requests, not what is served, so the card files stay
        // available and a tried download would show up in requests().
        downloader.clear();
        opener.clear();
        online.setOnline(c.online);
        Tinternet_f w;
        w.arguments = QStringList{QStringLiteral("newsboard")} + c.args;
        const int code = run([&] { w.FormCreate(); });
        EXPECT_EQ(code, c.ends ? 0 : -1) << label.toStdString();
        EXPECT_TRUE(downloader.requests().isEmpty()) << label.toStdString();
        if (!c.ends) {
            EXPECT_EQ(w.ui()->Memo1->toPlainText(), addressBlock());
            EXPECT_TRUE(w.ui()->Image1->pixmap().isNull());
            w.ui()->SpeedButton2->click();
            w.ui()->SpeedButton3->click();
            EXPECT_TRUE(opener.calls().isEmpty()) << label.toStdString();
        }
    }
    // Across all cases nothing was written into the data folder and no message was shown.
    EXPECT_EQ(data.files(), QStringList());
    EXPECT_TRUE(script->shown().empty());
}

// The online test is never called: an empty command line is decided before the network is checked.
TEST_F(NewsboardTest, NoArgumentEndsBeforeTheOnlineTest)
{
    EXPECT_EQ(start({}), 0);
    EXPECT_EQ(online.calls(), 0);
}

// The window and picture box keep fixed sizes; the 301 x 229 box matches the size the picture
// limit was set for. The memo is disabled, and each button's accessible name repeats its tooltip.
TEST_F(NewsboardTest, TheWindowOffersItsDesignWithoutACloseBox)
{
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(window.size(), QSize(354, 396));
    EXPECT_EQ(window.ui()->Image1->size(), QSize(301, 229));
    EXPECT_FALSE(window.ui()->Memo1->isEnabled());
    EXPECT_EQ(window.ui()->Memo1->toPlainText(), addressBlock());
    for (QToolButton *b : {window.ui()->SpeedButton1, window.ui()->SpeedButton2, window.ui()->SpeedButton3}) {
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(b->accessibleName(), b->toolTip());
    }
    EXPECT_EQ(window.ui()->SpeedButton1->toolTip(), QStringLiteral("Koniec"));
    EXPECT_EQ(window.ui()->SpeedButton2->toolTip(), QStringLiteral("Odwiedź stronę autora"));
    EXPECT_EQ(window.ui()->SpeedButton3->toolTip(), QStringLiteral("Wyślij wiadomość"));
}

// An older velmar.txt is overwritten by the download. The pixmap has the decoded JPEG's size,
// unlike the oversized picture below, which is cropped to the box.
TEST_F(NewsboardTest, CardModeShowsTheMakersCard)
{
    serveCard();
    data.put(QStringLiteral("Admini/velmar.txt"), "stary");
    ASSERT_EQ(start({QStringLiteral("k")}), -1);
    EXPECT_EQ(requested(), (QStringList{url(QStringLiteral("/Tamrik/foto.jpg")), url(QStringLiteral("/Tamrik/velmar.txt")),
                                        url(QStringLiteral("/Tamrik/opis_firmy.txt"))}));
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/foto.jpg")), picture);
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/velmar.txt")), cardLinks);
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/opis_firmy.txt")), cardText);
    EXPECT_EQ(window.ui()->Image1->pixmap().size(), platform::decodeJpeg(picture).size());
    EXPECT_EQ(window.ui()->Memo1->toPlainText(), QStringLiteral("Nasza firma\nul. Długa 1"));
    clickBothLinks();
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("http://www.firma.example/"), QStringLiteral("mailto:biuro@firma.example")}));
    EXPECT_TRUE(script->shown().empty());
}

// With three names and draw 2, namiot is chosen and drawOffer saw 3. namiot.jpg from an earlier
// download is overwritten, rower.jpg from another offer is left as it was, and the list stays on
// disk as nazwy.txt.
TEST_F(NewsboardTest, AdvertModeDownloadsTheDrawnOfferAndLeavesOlderOnes)
{
    downloader.serve(url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")), "rower\r\nnamiot\r\nkajak\r\n");
    serveOffer(QStringLiteral("namiot"), "https://namioty.example\r\nmailto:a@namioty.example", "Namiot\r\n4 osoby");
    data.put(QStringLiteral("Admini/rower.jpg"), "starsza oferta");
    data.put(QStringLiteral("Admini/namiot.jpg"), "poprzednie pobranie");
    draw = 2;
    ASSERT_EQ(start({QStringLiteral("d")}), -1);
    EXPECT_EQ(drawnFrom, 3);
    EXPECT_EQ(requested(), (QStringList{url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")),
                                        url(QStringLiteral("/Tamrik/Reklama/namiot.jpg")),
                                        url(QStringLiteral("/Tamrik/Reklama/velmar_namiot.txt")),
                                        url(QStringLiteral("/Tamrik/Reklama/opis_namiot.txt"))}));
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/rower.jpg")), QByteArray("starsza oferta"));
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/namiot.jpg")), picture);
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/velmar_namiot.txt")), QByteArray("https://namioty.example\r\nmailto:a@namioty.example"));
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/opis_namiot.txt")), QByteArray("Namiot\r\n4 osoby"));
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/nazwy.txt")), QByteArray("rower\r\nnamiot\r\nkajak\r\n"));
    EXPECT_EQ(data.files(), (QStringList{QStringLiteral("Admini/namiot.jpg"), QStringLiteral("Admini/nazwy.txt"),
                                         QStringLiteral("Admini/opis_namiot.txt"), QStringLiteral("Admini/rower.jpg"),
                                         QStringLiteral("Admini/velmar_namiot.txt")}));
    EXPECT_EQ(window.ui()->Memo1->toPlainText(), QStringLiteral("Namiot\n4 osoby"));
    clickBothLinks();
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("https://namioty.example"), QStringLiteral("mailto:a@namioty.example")}));
}

// The 30-character first line is cut to 20, and 250 names shrink to 200. draw 1 picks the cut
// name, so value(1), the request after the list, uses the 20 characters. Empty link and
// description files still download and leave the memo empty.
TEST_F(NewsboardTest, OnlyTheFirst200NamesCutTo20AreDrawnFrom)
{
    QByteArray list = "123456789012345678901234567890\r\n";
    for (int k = 2; k <= 250; ++k)
        list += "n" + QByteArray::number(k) + "\r\n";
    downloader.serve(url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")), list);
    serveOffer(QStringLiteral("12345678901234567890"), "", "");
    ASSERT_EQ(start({QStringLiteral("d")}), -1);
    EXPECT_EQ(drawnFrom, 200);
    EXPECT_EQ(requested().value(1), url(QStringLiteral("/Tamrik/Reklama/12345678901234567890.jpg")));
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/opis_12345678901234567890.txt")), QByteArray());
    EXPECT_EQ(window.ui()->Memo1->toPlainText(), QString());
}

// Every mode and position is tried with that one file missing on the server. Exactly failing + 1
// requests are made, the files before it are on disk with their bytes, it and every later file are
// absent, and the program ends with 0 without a message.
TEST_F(NewsboardTest, EachFailedDownloadEndsSilentlyThere)
{
    struct File {
        QString url;
        QString local;
        QByteArray bytes;
    };
    const QList<File> advert{
        {url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")), QStringLiteral("Admini/nazwy.txt"), "rower\r\n"},
        {url(QStringLiteral("/Tamrik/Reklama/rower.jpg")), QStringLiteral("Admini/rower.jpg"), picture},
        {url(QStringLiteral("/Tamrik/Reklama/velmar_rower.txt")), QStringLiteral("Admini/velmar_rower.txt"), cardLinks},
        {url(QStringLiteral("/Tamrik/Reklama/opis_rower.txt")), QStringLiteral("Admini/opis_rower.txt"), cardText},
    };
    const QList<File> card{
        {url(QStringLiteral("/Tamrik/foto.jpg")), QStringLiteral("Admini/foto.jpg"), picture},
        {url(QStringLiteral("/Tamrik/velmar.txt")), QStringLiteral("Admini/velmar.txt"), cardLinks},
        {url(QStringLiteral("/Tamrik/opis_firmy.txt")), QStringLiteral("Admini/opis_firmy.txt"), cardText},
    };
    struct Case {
        const char *mode;
        int failing; // the request that the server lacks
    };
    for (const Case c : {Case{"d", 0}, Case{"d", 1}, Case{"d", 2}, Case{"d", 3}, Case{"k", 0}, Case{"k", 1}, Case{"k", 2}}) {
        const QList<File> &files = QLatin1String(c.mode) == QLatin1String("d") ? advert : card;
        // Earlier cases wrote these files, so they are removed to make "<missing>" mean nothing
        // was written in this case.
        for (const File &f : files)
            QFile::remove(data.file(f.local));
        platform::FakeDownloader server;
        for (const File &f : files)
            server.serve(f.url, f.bytes);
        server.remove(files.at(c.failing).url);
        // Each case gets its own server; the fixture's downloader is put back after the loop.
        platform::SystemServices::setDownloader(&server);
        Tinternet_f w;
        w.drawOffer = [](int) { return 1; };
        w.arguments = {QStringLiteral("newsboard"), QLatin1String(c.mode)};
        EXPECT_EQ(run([&] { w.FormCreate(); }), 0) << c.mode << c.failing;
        ASSERT_EQ(server.requests().size(), c.failing + 1) << c.mode << c.failing;
        for (int k = 0; k < files.size(); ++k)
            EXPECT_EQ(data.bytes(files.at(k).local), k < c.failing ? files.at(k).bytes : QByteArray("<missing>"))
                << c.mode << c.failing << k;
    }
    platform::SystemServices::setDownloader(&downloader);
    EXPECT_TRUE(script->shown().empty());
}

// An empty list makes drawOffer see 0 names, yet the empty name is still requested as
// Reklama/.jpg. Nothing serves it in the first run, so the program ends there. The second run
// serves the empty-name files, and the window stays.
TEST_F(NewsboardTest, EmptyListAsksForTheEmptyName)
{
    downloader.serve(url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")), "");
    EXPECT_EQ(start({QStringLiteral("d")}), 0);
    EXPECT_EQ(drawnFrom, 0);
    EXPECT_EQ(requested(), (QStringList{url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")), url(QStringLiteral("/Tamrik/Reklama/.jpg"))}));

    serveOffer(QString(), "http://pusta.example", "");
    downloader.clear();
    Tinternet_f again;
    again.arguments = {QStringLiteral("newsboard"), QStringLiteral("d")};
    EXPECT_EQ(run([&] { again.FormCreate(); }), -1);
    // mid(1) skips the request for the list, which is still served because clear kept it.
    EXPECT_EQ(requested().mid(1), (QStringList{url(QStringLiteral("/Tamrik/Reklama/.jpg")),
                                               url(QStringLiteral("/Tamrik/Reklama/velmar_.txt")),
                                               url(QStringLiteral("/Tamrik/Reklama/opis_.txt"))}));
    EXPECT_EQ(data.bytes(QStringLiteral("Admini/.jpg")), picture);
}

// Each name holds a folder separator or a drive prefix, so nothing after nazwy.txt is requested,
// the program ends with 0 without a message, and only the list reaches the folder.
TEST_F(NewsboardTest, NamesThatCouldLeaveAdminiEndTheProgramUndownloaded)
{
    for (const char *name : {"../../poza", "a/b", "..\\..\\poza", "c:poza", "/etc/passwd"}) {
        downloader.clear();
        downloader.serve(url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")), QByteArray(name) + "\r\n");
        Tinternet_f w;
        w.drawOffer = [](int) { return 1; };
        w.arguments = {QStringLiteral("newsboard"), QStringLiteral("d")};
        EXPECT_EQ(run([&] { w.FormCreate(); }), 0) << name;
        EXPECT_EQ(requested(), QStringList{url(QStringLiteral("/Tamrik/Reklama/nazwy.txt"))}) << name;
    }
    EXPECT_EQ(data.files(), QStringList{QStringLiteral("Admini/nazwy.txt")});
    EXPECT_TRUE(script->shown().empty());
}

// ".." has no separator, so it is allowed and simply pasted into the file names, giving "...jpg"
// and "opis_...txt" inside Admini rather than a parent folder.
TEST_F(NewsboardTest, ADotDotNameStaysAFileNameInAdmini)
{
    downloader.serve(url(QStringLiteral("/Tamrik/Reklama/nazwy.txt")), "..\r\n");
    serveOffer(QStringLiteral(".."), "", "");
    ASSERT_EQ(start({QStringLiteral("d")}), -1);
    EXPECT_EQ(data.files(), (QStringList{QStringLiteral("Admini/...jpg"), QStringLiteral("Admini/nazwy.txt"),
                                         QStringLiteral("Admini/opis_...txt"), QStringLiteral("Admini/velmar_...txt")}));
}

// A bad picture is reported once, and the link and description are never requested. The memo keeps
// the address block and the buttons open nothing, yet the window stays (-1).
TEST_F(NewsboardTest, APictureThatCannotBeDecodedIsShownAsAnErrorAndTheRestIsSkipped)
{
    const struct {
        const char *what;
        QByteArray picture;
        QString message;
    } cases[] = {
        {"no picture", "to nie jest obraz", QStringLiteral("Nieprawidłowy obraz JPEG")},
        // Its coefficients alone would take 300 MB, whatever part of it shows.
        {"progressive 10000 x 10000", withFrameSize(encodeJpeg(QImage(64, 48, QImage::Format_RGB32), JpegKind::Progressive), 10000, 10000),
         QStringLiteral("Obraz JPEG jest zbyt duży")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages from the previous case are cleared, so errorsShown holds only this case's.
        script->clear();
        downloader.clear();
        serveCard();
        // Replaces the picture that serveCard has just served, keeping the other two card files.
        downloader.serve(url(QStringLiteral("/Tamrik/foto.jpg")), c.picture);
        ASSERT_EQ(start({QStringLiteral("k")}), -1);
        // The message and the file it is about, as one sentence.
        EXPECT_EQ(errorsShown(), QStringList{c.message + QStringLiteral(": ") + data.file(QStringLiteral("Admini/foto.jpg"))});
        EXPECT_EQ(requested(), QStringList{url(QStringLiteral("/Tamrik/foto.jpg"))});
        EXPECT_TRUE(window.ui()->Image1->pixmap().isNull());
        EXPECT_EQ(window.ui()->Memo1->toPlainText(), addressBlock());
        clickBothLinks();
        EXPECT_TRUE(opener.calls().isEmpty());
    }
}

// Any scaling would blend blue into the red corner, so equality with the top-left crop of the
// decoded whole proves the picture is cropped, not scaled, for both JPEG kinds.
TEST_F(NewsboardTest, APictureLargerThanTheBoxShowsItsTopLeftAsTheWholeHasIt)
{
    // 2000 x 1500 in four colours, each a quarter: only red shows in the box.
    QImage large(2000, 1500, QImage::Format_RGB32);
    large.fill(qRgb(0, 0, 255));
    QPainter(&large).fillRect(0, 0, 1000, 750, qRgb(255, 0, 0));
    for (const JpegKind kind : {JpegKind::Baseline, JpegKind::Progressive}) {
        SCOPED_TRACE(int(kind));
        picture = encodeJpeg(large, kind);
        serveCard();
        ASSERT_EQ(start({QStringLiteral("k")}), -1);
        // contentsRect leaves out the label's frame, which is the area the pixmap must fill.
        const QSize box = window.ui()->Image1->contentsRect().size();
        const QImage shown = window.ui()->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), box);
        EXPECT_TRUE(shown == platform::decodeJpeg(picture).copy(QRect(QPoint(0, 0), box)));
        EXPECT_EQ(window.ui()->Memo1->toPlainText(), QStringLiteral("Nasza firma\nul. Długa 1"));
        EXPECT_TRUE(errorsShown().isEmpty());
    }
}

// Without Admini the first download has nowhere to be written, so only the picture is requested
// and the program ends with 0.
TEST_F(NewsboardTest, MissingAdminiFolderEndsAtTheFirstDownload)
{
    QDir(data.path()).rmdir(QStringLiteral("Admini"));
    serveCard();
    EXPECT_EQ(start({QStringLiteral("k")}), 0);
    EXPECT_EQ(requested(), QStringList{url(QStringLiteral("/Tamrik/foto.jpg"))});
    EXPECT_EQ(data.files(), QStringList());
}

// /katalog_danych is added until the folder path reaches at least 200 characters, so every local
// path below Admini passes maxPathLength. Nothing is requested, and the program still ends with 0.
TEST_F(NewsboardTest, ADataFolderTooLongForTheOldBuffersDownloadsNothing)
{
    QString deep = data.path();
    while (deep.size() < 200)
        deep += QStringLiteral("/katalog_danych");
    ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("/Admini")));
    platform::setCurrentDirectory(deep);
    serveCard();
    EXPECT_EQ(start({QStringLiteral("k")}), 0);
    EXPECT_TRUE(downloader.requests().isEmpty());
}

namespace {

// Serves like the fake, then loses the description, as if it went right after its download.
class LosingDownloader : public platform::FakeDownloader
{
public:
    using FakeDownloader::download;
    // The description is removed only after a successful download, so the window's later read of
    // it finds no file.
    bool download(const QString &u, const QString &path, qint64 maxBytes, QDeadlineTimer deadline) override
    {
        const bool ok = FakeDownloader::download(u, path, maxBytes, deadline);
        if (ok && u.endsWith(QLatin1String("opis_firmy.txt")))
            QFile::remove(path);
        return ok;
    }
};

} // namespace

// The failed read leaves the memo empty instead of keeping the address block; the window stays and
// no message is shown.
TEST_F(NewsboardTest, ADescriptionGoneAfterItsDownloadLeavesTheMemoEmpty)
{
    LosingDownloader losing;
    losing.serve(url(QStringLiteral("/Tamrik/foto.jpg")), picture);
    losing.serve(url(QStringLiteral("/Tamrik/velmar.txt")), cardLinks);
    losing.serve(url(QStringLiteral("/Tamrik/opis_firmy.txt")), cardText);
    platform::SystemServices::setDownloader(&losing);
    EXPECT_EQ(start({QStringLiteral("k")}), -1);
    EXPECT_EQ(window.ui()->Memo1->toPlainText(), QString());
    EXPECT_TRUE(script->shown().empty());
}

// The scheme may be in any letter case. A bare host, a bare mail address, program paths, file: and
// smb: are never opened. An empty first line opens nothing, while the second line still opens.
TEST_F(NewsboardTest, LinkButtonsOpenOnlyWebAndMailAddresses)
{
    struct Case {
        QByteArray linkFile;
        QStringList opened;
    };
    const Case cases[] = {
        {"HTTP://A.example/x\r\nMAILTO:b@a.example", {QStringLiteral("HTTP://A.example/x"), QStringLiteral("MAILTO:b@a.example")}},
        {"http://a.example", {QStringLiteral("http://a.example")}},
        {"www.a.example\r\nb@a.example", {}},
        {"/usr/bin/xterm\r\ncalc.exe", {}},
        {"file:///etc/passwd\r\nsmb://serwer/x", {}},
        {"\r\nhttps://poczta.example/napisz", {QStringLiteral("https://poczta.example/napisz")}},
    };
    for (const Case &c : cases) {
        serveCard();
        downloader.serve(url(QStringLiteral("/Tamrik/velmar.txt")), c.linkFile);
        opener.clear();
        Tinternet_f w;
        w.arguments = {QStringLiteral("newsboard"), QStringLiteral("k")};
        ASSERT_EQ(run([&] { w.FormCreate(); }), -1);
        w.ui()->SpeedButton2->click();
        w.ui()->SpeedButton3->click();
        EXPECT_EQ(opened(), c.opened) << c.linkFile.constData();
    }
}

// Each way needs a window that stays, so x is given while online. endedWith is reset to -1, so a
// way that ended nothing would still fail the check.
TEST_F(NewsboardTest, KoniecAndTheWindowManagersCloseEndWithCodeZeroAndWriteNothing)
{
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Koniec", [&] { window.ui()->SpeedButton1->click(); }},
        {"close request", [&] { requestCloseAsTheWindowManager(&window); }},
    };
    for (const auto &[name, leave] : ways) {
        ASSERT_EQ(start({QStringLiteral("x")}), -1) << name;
        window.show();
        endedWith = -1;
        leave();
        EXPECT_EQ(endedWith, 0) << name;
        EXPECT_EQ(data.files(), QStringList()) << name;
    }
}

// The real downloader against a local HTTP server tests the size limits. A 1 MB picture fits
// maxPictureBytes and a description of exactly 65536 bytes fits maxTextBytes. One byte more, a 1
// MB list sent whole or chunked, or a picture 8 MB over its limit is refused.
TEST_F(NewsboardTest, AServerSendingTooMuchEndsSilentlyAndWritesNoPartOfIt)
{
    HttpTestServer server;
    DownloadServerOverride pointedAtIt(server);
    platform::SystemServices::setDownloader(nullptr); // the real one, to 127.0.0.1
    const auto ok = [](const QByteArray &body) { return HttpTestServer::response(200, body); };
    // A picture may well be larger than any text; bytes behind the picture's end do no harm.
    const QByteArray largePicture = picture + QByteArray(1024 * 1024 - picture.size(), '\0');
    const QByteArray hugeText = QByteArray(1024 * 1024, 'a') + "\r\n";
    // Exactly maxTextBytes, so the limit is inclusive; the "huge description" case adds one byte.
    const QByteArray fullText = QByteArray(64 * 1024, 'o');
    const QStringList files{QStringLiteral("Admini/nazwy.txt"), QStringLiteral("Admini/rower.jpg"),
                            QStringLiteral("Admini/velmar_rower.txt"), QStringLiteral("Admini/opis_rower.txt")};
    struct Case
    {
        const char *name;
        QByteArray list, picture, description; // raw answers
        int failing; // the download that is refused; -1 for none
    };
    const Case cases[] = {
        {"all within their limits", ok("rower\r\n"), ok(largePicture), ok(fullText), -1},
        {"huge list", ok(hugeText), ok(largePicture), ok("opis"), 0},
        {"huge list in chunks", HttpTestServer::chunked(hugeText, 8192), ok(largePicture), ok("opis"), 0},
        {"huge picture", ok("rower\r\n"), ok(picture + QByteArray(8 * 1024 * 1024, '\0')), ok("opis"), 1},
        {"huge description", ok("rower\r\n"), ok(largePicture), ok(fullText + "o"), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : data.files())
            QFile::remove(data.file(name));
        // An old list is left on disk; the refused-list case finds it unchanged, so no part of a
        // refused answer is written.
        data.put(files.at(0), "stara lista\r\n");
        server.reply("/Tamrik/Reklama/nazwy.txt", c.list);
        server.reply("/Tamrik/Reklama/rower.jpg", c.picture);
        server.reply("/Tamrik/Reklama/velmar_rower.txt", ok(cardLinks));
        server.reply("/Tamrik/Reklama/opis_rower.txt", c.description);
        // The server counts requests across all cases, so only this case's are compared.
        const qsizetype before = server.requestedPaths().size();
        Tinternet_f w;
        w.drawOffer = [](int) { return 1; };
        w.arguments = {QStringLiteral("newsboard"), QStringLiteral("d")};
        // All four files are written when nothing is refused; otherwise only those before the
        // refused one, which is still requested, making one more request than files.
        const int downloaded = c.failing < 0 ? 4 : c.failing;
        EXPECT_EQ(run([&] { w.FormCreate(); }), c.failing < 0 ? -1 : 0);
        EXPECT_EQ(server.requestedPaths().size() - before, c.failing < 0 ? 4 : c.failing + 1);
        // At least the list is always on disk, either the new one or the old one that a refused
        // download left alone.
        QStringList written = files.mid(0, qMax(downloaded, 1)); // the old list stays
        written.sort();
        EXPECT_EQ(data.files(), written);
        if (c.failing == 0) {
            EXPECT_EQ(data.bytes(files.at(0)), QByteArray("stara lista\r\n"));
        }
        if (downloaded >= 2) {
            EXPECT_EQ(data.bytes(files.at(1)), largePicture);
        }
        if (c.failing < 0) {
            EXPECT_EQ(data.bytes(files.at(3)), fullText);
            EXPECT_EQ(w.ui()->Memo1->toPlainText(), QString::fromLatin1(fullText));
        }
    }
    EXPECT_TRUE(script->shown().empty());
}
