// The downloaded offer list "Admini/nazwy.txt": names that become parts of URLs and of file
// names in "Admini". Whatever a name holds, its files stay in that folder.
#include "companions/newsboard/reklama.h"
#include "fuzz/support.h"
#include "platform/text/cp1250.h"

#include <QDir>

// Parses the fuzz input as the offer list and checks what each name leads to. The list holds at
// most maxOffers names, and each name takes at most offerNameCapacity bytes in Windows-1250. Each
// allowed download for a name must have a local path directly inside Admini and a URL under the
// fixed server prefix, with no #, ? or space.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString &folder = fuzz::dataFolder();
    // The path is absolute and ends in a slash, so startsWith cannot match a sibling folder whose
    // name merely begins with Admini.
    const QString admini = QDir(folder).absoluteFilePath(QStringLiteral("Admini")) + QLatin1Char('/');
    const QStringList names = newsboard::advertList(fuzz::bytesOf(data, size));
    fuzz::require(names.size() <= newsboard::maxOffers, "at most 200 offers");
    for (const QString &name : names) {
        fuzz::require(platform::toCp1250(name).size() <= newsboard::offerNameCapacity, "a name holds 20");
        const newsboard::NewsFiles files = newsboard::offerFiles(QStringLiteral("127.0.0.1:8080"), folder, name);
        for (const newsboard::Download &d : {files.picture, files.link, files.description}) {
            if (!d.allowed)
                continue;
            // cleanPath folds any . and .. segments before the check, so a name that climbs out of
            // Admini is caught.
            const QString local = QDir::cleanPath(d.localPath);
            fuzz::require(local.startsWith(admini) && !local.mid(admini.size()).contains(QLatin1Char('/')),
                          "an offer's files stay in Admini");
            fuzz::require(d.url.startsWith(QStringLiteral("http://127.0.0.1:8080/Tamrik/Reklama/"))
                              && !d.url.contains(QLatin1Char('#')) && !d.url.contains(QLatin1Char('?'))
                              && !d.url.contains(QLatin1Char(' ')),
                          "a name is only ever a file name on the server");
        }
    }
    return 0;
}
