/*
 * Opens every titled printout: it sets the style and colour on the printer, begins the document
 * and takes the metrics. It then prints the title in bold at the usable size plus five, and leaves
 * the body font set.
 */
#include "print/titledjob.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

int beginTitledJob(const QString &title)
{
    using namespace drukarka;
    const FontSettings &settings = czcionki::CurrentSettings();
    const QString name = czcionki::CurrentFontName();
    const std::int32_t size = czcionki::usableFontSize(czcionki::CurrentFontSize());
    platform::Printer &printer = platform::printer();

    printer.setFontStyle(settings.Style());
    printer.setFontColor(settings.Color());
    printer.beginDoc();
    const int line = 5;
    InitPrinterMetrics();

    // A stored size of 0 gives a title at 5, and 513 gives 517.
    SetPrintFont(name, size + 5);
    SetPrintBold(1);
    PrintText(10, line + 1, title);
    SetPrintBold(0);
    printer.setFontStyle(settings.Style());
    SetPrintFont(name, size);
    return line + 10;
}
