/*
 * Describes each newsboard download (URL, local path, byte cap and an allowed flag) and parses the
 * downloaded name list and link file. makeDownload joins the fixed server and local parts around
 * an optional offer name. It escapes the name with urlNamePart and clears allowed when the name is
 * unsafe or either path is too long. offerFiles and cardFiles each build three such downloads in
 * one braced list. advertList caps how many names are kept and how long each is, and linkFile
 * keeps the first two lines.
 */
#include "companions/newsboard/reklama.h"

#include "platform/files/paths.h"
#include "platform/files/safefile.h"
#include "platform/files/textfile.h"
#include "platform/text/countedtext.h"
#include "platform/text/cp1250.h"

namespace newsboard {
namespace {

// The name goes into the URL byte for byte as the server stores it (Windows-1250), with every
// byte outside the unreserved set escaped, so that "?", "#", "%" or a blank in a name can
// only ever be part of the file name the server is asked for.
QString urlNamePart(const QString &name)
{
    QString out;
    // Example: "a b" becomes the bytes 'a', 0x20, 'b' and then "a%20b". A byte 0xe9 gives "%E9",
    // because toUpper works on the whole escape.
    for (const char byte : platform::toCp1250(name)) {
        const unsigned char b = static_cast<unsigned char>(byte);
        // This is the RFC 3986 unreserved set; every other byte, including all bytes of 0x80 and
        // above, is percent-escaped.
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
                                || b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved)
            out += QLatin1Char(char(b));
        else
            out += QStringLiteral("%%1").arg(int(b), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The server path and the local path, each given as the parts before and after the name.
Download makeDownload(qint64 maxBytes, const QString &server, const QString &serverBefore,
                      const QString &serverAfter, const QString &name, const QString &dataDirectory,
                      const QString &localBefore, const QString &localAfter)
{
    const QString prefix = QStringLiteral("http://") + server;
    const QString relative = localBefore + name + localAfter;
    Download d;
    d.maxBytes = maxBytes;
    d.url = prefix + serverBefore + urlNamePart(name) + serverAfter;
    // Measured as the old program's buffers held them: the name unescaped.
    const qsizetype urlLength = prefix.size() + serverBefore.size() + name.size() + serverAfter.size();
    // Both checks must pass. The server check counts the unescaped name, and the local check
    // counts the data directory plus the relative path.
    d.allowed = isSafeOfferName(name) && urlLength <= maxPathLength
                && dataDirectory.size() + relative.size() <= maxPathLength;
    // When not allowed, localPath stays empty; Pobierz tests allowed before the path is ever used.
    if (d.allowed)
        d.localPath = platform::dataPath(dataDirectory, relative);
    return d;
}

} // namespace

QStringList readAdvertList(const QString &path)
{
    return advertList(platform::readWholeFile(path));
}

QStringList advertList(const QByteArray &fileBytes)
{
    const QStringList lines = platform::textLines(fileBytes);
    QStringList names;
    for (const QString &line : lines) {
        // Lines after the first maxOffers are ignored, so the draw in FormCreate never sees more
        // than that many names.
        if (names.size() >= maxOffers)
            break;
        names.append(platform::CountedText::cut(line, offerNameCapacity));
    }
    return names;
}

bool isSafeOfferName(const QString &name)
{
    // An empty name has no characters to reject and passes.
    for (const QChar c : name) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':'))
            return false;
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

Download advertListDownload(const QString &server, const QString &dataDirectory)
{
    // With an empty name, the URL and local path are just the fixed parts. The local part uses
    // backslashes.
    return makeDownload(maxTextBytes, server, QStringLiteral("/Tamrik/Reklama/nazwy.txt"), {}, {}, dataDirectory,
                        QStringLiteral("\\Admini\\nazwy.txt"), {});
}

NewsFiles offerFiles(const QString &server, const QString &dataDirectory, const QString &name)
{
    return {
        makeDownload(maxPictureBytes, server, QStringLiteral("/Tamrik/Reklama/"), QStringLiteral(".jpg"), name, dataDirectory,
                     QStringLiteral("\\Admini\\"), QStringLiteral(".jpg")),
        makeDownload(maxTextBytes, server, QStringLiteral("/Tamrik/Reklama/velmar_"), QStringLiteral(".txt"), name, dataDirectory,
                     QStringLiteral("\\Admini\\velmar_"), QStringLiteral(".txt")),
        makeDownload(maxTextBytes, server, QStringLiteral("/Tamrik/Reklama/opis_"), QStringLiteral(".txt"), name, dataDirectory,
                     QStringLiteral("\\Admini\\opis_"), QStringLiteral(".txt")),
    };
}

NewsFiles cardFiles(const QString &server, const QString &dataDirectory)
{
    return {
        makeDownload(maxPictureBytes, server, QStringLiteral("/Tamrik/foto.jpg"), {}, {}, dataDirectory, QStringLiteral("\\Admini\\foto.jpg"), {}),
        makeDownload(maxTextBytes, server, QStringLiteral("/Tamrik/velmar.txt"), {}, {}, dataDirectory, QStringLiteral("\\Admini\\velmar.txt"), {}),
        makeDownload(maxTextBytes, server, QStringLiteral("/Tamrik/opis_firmy.txt"), {}, {}, dataDirectory, QStringLiteral("\\Admini\\opis_firmy.txt"), {}),
    };
}

Links readLinkFile(const QString &path)
{
    return linkFile(platform::readWholeFile(path));
}

Links linkFile(const QByteArray &fileBytes)
{
    const QStringList lines = platform::textLines(fileBytes);
    // QStringList::value returns an empty string for a missing line, so a one-line file leaves the
    // mail link empty.
    return {lines.value(0), lines.value(1)};
}

bool isLinkToOpen(const QString &link)
{
    for (const char *scheme : {"http://", "https://", "mailto:"}) {
        if (link.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace newsboard
