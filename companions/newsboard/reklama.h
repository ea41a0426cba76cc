#pragma once

#include <QString>
#include <QStringList>

// The files newsboard downloads and reads: the offer list, an offer's or the maker's picture,
// link file and description. QtCore only; nothing here shows anything.
namespace newsboard {

constexpr int maxOffers = 200;
constexpr int offerNameCapacity = 20;
// The old program held every URL and local path in a buffer of this many characters.
constexpr int maxPathLength = 200;
// The most a download may bring: the list, link files and descriptions are a few lines of
// text, the picture is shown in a 301 x 229 box. A server sending more ends the program as a
// failed download does, before anything that large is read or decoded.
constexpr qint64 maxTextBytes = 64 * 1024;
constexpr qint64 maxPictureBytes = 4 * 1024 * 1024;
// Nothing is shown until every download has ended, so the whole start gets this long, shared
// by its downloads: a slow server ends the program as a failed download does.
constexpr int maxStartMs = 30000;

struct Download
{
    QString url;       // as asked of the server
    QString localPath; // native path below DataDirectory
    qint64 maxBytes = 0; // maxTextBytes or maxPictureBytes
    // False for a name that is not safe, or a URL or path longer than the old buffers held:
    // such a download is never tried, and fails.
    bool allowed = true;
};

struct NewsFiles
{
    Download picture;
    Download link;
    Download description;
};

struct Links
{
    QString page;
    QString mail;
};

// Up to maxOffers names in file order, each cut to offerNameCapacity; IoError when unreadable.
QStringList readAdvertList(const QString &path);
QStringList advertList(const QByteArray &fileBytes);

// A name from the server only ever becomes part of a file name in "Admini": nothing that
// separates folders or names a drive, and no control character.
bool isSafeOfferName(const QString &name);

Download advertListDownload(const QString &server, const QString &dataDirectory);
NewsFiles offerFiles(const QString &server, const QString &dataDirectory, const QString &name);
NewsFiles cardFiles(const QString &server, const QString &dataDirectory);

// Line 1 and line 2; a missing line is empty. IoError when unreadable.
Links readLinkFile(const QString &path);
Links linkFile(const QByteArray &fileBytes);

// Only web and mail addresses are opened from a downloaded link file.
bool isLinkToOpen(const QString &link);

} // namespace newsboard
