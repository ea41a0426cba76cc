// A downloaded link file ("Admini/velmar_*.txt"): the web page and the mail address.
#include "companions/newsboard/reklama.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const newsboard::Links links = newsboard::linkFile(fuzz::bytesOf(data, size));
    for (const QString &link : {links.page, links.mail}) {
        if (newsboard::isLinkToOpen(link))
            fuzz::require(link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                              || link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
                              || link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive),
                          "only web and mail addresses are opened");
    }
    return 0;
}
