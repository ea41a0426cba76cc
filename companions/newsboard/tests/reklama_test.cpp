/*
 * Tests the QtCore helpers that name newsboard's downloads and read what they bring: the advert
 * list, the offer and card URL and path pairs, the offer-name rule, the path-length limit,
 * link-file lines and the rule for which links open. Each fixture test gets a temporary folder
 * with an Admini subfolder, and put writes the bytes under test into one file there for the
 * readers to parse.
 */
#include "companions/newsboard/reklama.h"

#include "platform/files/ioerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace newsboard;

namespace {

class ReklamaTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir(dir.path()).mkpath(QStringLiteral("Admini")); }
    // Always the same file, truncated on every call, so a loop can reuse it case after case.
    QString put(const QByteArray &bytes)
    {
        const QString path = dir.path() + QStringLiteral("/Admini/plik.txt");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

// Numbered names of up to 8 characters, so counting is tested apart from cutting.
QByteArray numberedLines(int count, const char *separator)
{
    QByteArray out;
    for (int k = 1; k <= count; ++k)
        out += "oferta" + QByteArray::number(k) + separator;
    return out;
}

} // namespace

// A bare LF splits lines as CRLF does, and a final line break adds no empty name, though a lone
// "\r\n" is one empty name. A 30-character line is cut to 20. Non-ASCII bytes become the letters
// expected, and 250 lines keep only the first 200.
TEST_F(ReklamaTest, AdvertListKeepsTheFirst200NamesCutTo20Characters)
{
    struct Case {
        QByteArray bytes;
        QStringList names;
    };
    QStringList first200;
    for (int k = 1; k <= 200; ++k)
        first200 << QStringLiteral("oferta%1").arg(k);
    const Case cases[] = {
        {"", {}},
        {"\r\n", {QString()}},
        {"jeden\r\ndwa", {QStringLiteral("jeden"), QStringLiteral("dwa")}},
        {"jeden\ndwa\n", {QStringLiteral("jeden"), QStringLiteral("dwa")}},
        {"123456789012345678901234567890\r\n", {QStringLiteral("12345678901234567890")}},
        {"\xBF\xF3\xB3w \xB9\xE6\r\n", {QStringLiteral("żółw ąć")}},
        {numberedLines(250, "\r\n"), first200},
        {numberedLines(200, "\n"), first200},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readAdvertList(put(c.bytes)), c.names) << c.bytes.left(40).constData();
}

TEST_F(ReklamaTest, MissingAdvertListIsTheIoError)
{
    // A missing list throws platform::IoError rather than giving an empty list.
    EXPECT_THROW(readAdvertList(dir.path() + QStringLiteral("/Admini/brak.txt")), platform::IoError);
}

// The server string may carry a port. Offer files come from Reklama with the velmar_ and opis_
// prefixes, and the card files come from the server's Tamrik folder. Every local path is below
// Admini.
TEST_F(ReklamaTest, OfferFilesFollowTheTable)
{
    const QString d = dir.path();
    const NewsFiles f = offerFiles(QStringLiteral("serwer.example:8080"), d, QStringLiteral("rower"));
    EXPECT_EQ(f.picture.url, QStringLiteral("http://serwer.example:8080/Tamrik/Reklama/rower.jpg"));
    EXPECT_EQ(f.picture.localPath, d + QStringLiteral("/Admini/rower.jpg"));
    EXPECT_EQ(f.link.url, QStringLiteral("http://serwer.example:8080/Tamrik/Reklama/velmar_rower.txt"));
    EXPECT_EQ(f.link.localPath, d + QStringLiteral("/Admini/velmar_rower.txt"));
    EXPECT_EQ(f.description.url, QStringLiteral("http://serwer.example:8080/Tamrik/Reklama/opis_rower.txt"));
    EXPECT_EQ(f.description.localPath, d + QStringLiteral("/Admini/opis_rower.txt"));
    for (const Download *x : {&f.picture, &f.link, &f.description})
        EXPECT_TRUE(x->allowed);

    const Download list = advertListDownload(QStringLiteral("s.example"), d);
    EXPECT_EQ(list.url, QStringLiteral("http://s.example/Tamrik/Reklama/nazwy.txt"));
    EXPECT_EQ(list.localPath, d + QStringLiteral("/Admini/nazwy.txt"));

    const NewsFiles card = cardFiles(QStringLiteral("s.example"), d);
    EXPECT_EQ(card.picture.url, QStringLiteral("http://s.example/Tamrik/foto.jpg"));
    EXPECT_EQ(card.picture.localPath, d + QStringLiteral("/Admini/foto.jpg"));
    EXPECT_EQ(card.link.url, QStringLiteral("http://s.example/Tamrik/velmar.txt"));
    EXPECT_EQ(card.link.localPath, d + QStringLiteral("/Admini/velmar.txt"));
    EXPECT_EQ(card.description.url, QStringLiteral("http://s.example/Tamrik/opis_firmy.txt"));
    EXPECT_EQ(card.description.localPath, d + QStringLiteral("/Admini/opis_firmy.txt"));
}

// Admini is found whatever its letter case, and the path keeps the folder's own spelling.
TEST_F(ReklamaTest, TheAdminiFolderIsFoundWhateverItsCase)
{
    QDir(dir.path()).rmdir(QStringLiteral("Admini"));
    QDir(dir.path()).mkpath(QStringLiteral("ADMINI"));
    EXPECT_EQ(cardFiles(QStringLiteral("s"), dir.path()).picture.localPath, dir.path() + QStringLiteral("/ADMINI/foto.jpg"));
}

// Empty, "..", "..." and non-ASCII names pass because they hold no separator, drive colon or
// control character. Allowed paths sit directly in Admini, compared canonically so links in the
// temporary path do not matter. Refused names get empty paths.
TEST_F(ReklamaTest, NamesThatCouldLeaveAdminiAreRefused)
{
    struct Case {
        QString name;
        bool safe;
    };
    const Case cases[] = {
        {QStringLiteral("rower"), true},
        {QString(), true},
        {QStringLiteral(".."), true},
        {QStringLiteral("..."), true},
        {QStringLiteral("żółw ąć"), true},
        {QStringLiteral("../etc"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("..\\..\\x"), false},
        {QStringLiteral("c:x"), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {QStringLiteral("a\tb"), false},
    };
    const QString admini = QFileInfo(dir.path() + QStringLiteral("/Admini")).canonicalFilePath();
    for (const Case &c : cases) {
        EXPECT_EQ(isSafeOfferName(c.name), c.safe) << c.name.toStdString();
        const NewsFiles f = offerFiles(QStringLiteral("s.example"), dir.path(), c.name);
        for (const Download *x : {&f.picture, &f.link, &f.description}) {
            EXPECT_EQ(x->allowed, c.safe) << c.name.toStdString();
            if (x->allowed)
                EXPECT_EQ(QFileInfo(x->localPath).absolutePath(), admini) << x->localPath.toStdString();
            else
                EXPECT_TRUE(x->localPath.isEmpty());
        }
    }
}

// Characters that would start a query, fragment, user part or percent escape are escaped, as are
// spaces and non-ASCII letters, so the name only fills the last path segment. The local path keeps
// the name unescaped.
TEST_F(ReklamaTest, ANameCanOnlyEverBeTheFileNameInTheUrl)
{
    struct Case {
        QString name;
        QString picture;
    };
    const Case cases[] = {
        {QStringLiteral("Rower-2_x.y~"), QStringLiteral("http://s/Tamrik/Reklama/Rower-2_x.y~.jpg")},
        {QStringLiteral("a?b#c"), QStringLiteral("http://s/Tamrik/Reklama/a%3Fb%23c.jpg")},
        {QStringLiteral("%2e%2e"), QStringLiteral("http://s/Tamrik/Reklama/%252e%252e.jpg")},
        {QStringLiteral("dwa słowa"), QStringLiteral("http://s/Tamrik/Reklama/dwa%20s%B3owa.jpg")},
        {QStringLiteral("@x"), QStringLiteral("http://s/Tamrik/Reklama/%40x.jpg")},
    };
    for (const Case &c : cases) {
        const NewsFiles f = offerFiles(QStringLiteral("s"), dir.path(), c.name);
        EXPECT_EQ(f.picture.url, c.picture);
        EXPECT_EQ(f.picture.localPath, dir.path() + QStringLiteral("/Admini/") + c.name + QStringLiteral(".jpg"));
    }
}

// The folder is 171 characters; with 17 more, a 12-character name gives exactly 200 and is
// allowed, while 13 gives 201 and is refused.
TEST_F(ReklamaTest, PathsLongerThanTheOldBuffersAreNeverDownloaded)
{
    // "/Admini/opis_" + name + ".txt" is 17 characters besides the name.
    const QString folder = QStringLiteral("/") + QString(170, QLatin1Char('f'));
    struct Case {
        int nameLength;
        bool allowed;
    };
    for (const Case c : {Case{11, true}, Case{12, true}, Case{13, false}}) {
        const NewsFiles f = offerFiles(QStringLiteral("s"), folder, QString(c.nameLength, QLatin1Char('n')));
        EXPECT_EQ(f.description.allowed, c.allowed) << c.nameLength;
    }
    // The URL: "http://" + server + "/Tamrik/Reklama/velmar_" + name + ".txt".
    const QString server(200 - 7 - 23 - 4 - 5, QLatin1Char('s'));
    EXPECT_TRUE(offerFiles(server, dir.path(), QStringLiteral("abcde")).link.allowed);
    EXPECT_FALSE(offerFiles(server, dir.path(), QStringLiteral("abcdef")).link.allowed);
    EXPECT_FALSE(advertListDownload(QString(200, QLatin1Char('s')), dir.path()).allowed);
}

// Lines split at LF with or without CR, and a third line is ignored. Spaces are kept, not trimmed.
// An empty first line still gives line two as the mail address.
TEST_F(ReklamaTest, LinkFileGivesLineOneAndLineTwo)
{
    struct Case {
        QByteArray bytes;
        QString page;
        QString mail;
    };
    const Case cases[] = {
        {"http://a.example\r\nmailto:b@a.example\r\n", QStringLiteral("http://a.example"), QStringLiteral("mailto:b@a.example")},
        {"http://a.example\nmailto:b@a.example\nrest", QStringLiteral("http://a.example"), QStringLiteral("mailto:b@a.example")},
        {"http://a.example", QStringLiteral("http://a.example"), QString()},
        {"", QString(), QString()},
        {"\r\nmailto:x@y.example", QString(), QStringLiteral("mailto:x@y.example")},
        {" http://a.example \r\n", QStringLiteral(" http://a.example "), QString()},
    };
    for (const Case &c : cases) {
        const Links links = readLinkFile(put(c.bytes));
        EXPECT_EQ(links.page, c.page) << c.bytes.constData();
        EXPECT_EQ(links.mail, c.mail) << c.bytes.constData();
    }
}

// Only http, https and mailto open, in any letter case; a leading space, a missing scheme or any
// other scheme does not.
TEST(LinkRule, OnlyWebAndMailAddressesOpen)
{
    struct Case {
        const char *link;
        bool opens;
    };
    const Case cases[] = {
        {"http://a.example", true},  {"HTTPS://a.example", true}, {"MailTo:x@a.example", true},
        {"", false},                 {"www.a.example", false},    {"/usr/bin/xterm", false},
        {"calc.exe", false},         {"file:///etc/passwd", false}, {"ftp://a.example", false},
        {" http://a.example", false}, {"javascript:alert(1)", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isLinkToOpen(QString::fromUtf8(c.link)), c.opens) << c.link;
}
