#include "cardfile/listprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

namespace cardfile {

void printContactList(const QStringList &items)
{
    printTitledLines(QStringLiteral("Lista kontaktów"), items);
}

void printTitledLines(const QString &title, const QStringList &lines)
{
    using namespace drukarka;
    const FontSettings &settings = czcionki::CurrentSettings();
    const QString name = czcionki::CurrentFontName();
    const std::int32_t size = czcionki::CurrentFontSize();
    platform::Printer &printer = platform::printer();

    printer.setFontStyle(settings.Style());
    printer.setFontColor(settings.Color());
    printer.beginDoc();
    // Title at y 6 and first item at y 16. After a page break, items start again at y 6.
    int line = 5;
    int onPage = 0;
    // Called after beginDoc and before the first PrintText.
    InitPrinterMetrics();

    SetPrintFont(name, size + 5);
    SetPrintBold(1);
    PrintText(10, line + 1, title);
    SetPrintBold(0);
    // Restores the settings' style once bold is off, before the body font is set.
    printer.setFontStyle(settings.Style());
    SetPrintFont(name, size);
    line += 10;

    for (const QString &text : lines) {
        PrintText(10, line + 1, text);
        line += 5;
        // onPage is increased before the test, so the 51st line on a page makes it 51 and triggers
        // the break.
        if (++onPage > 50) {
            onPage = 0;
            line = 5;
            printer.newPage();
        }
    }
    printer.endDoc();
}

} // namespace cardfile
