#include "terminy/dayprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

namespace terminy {

void printDay(const QString &heading, const QStringList &slotLabels, const QStringList &tasks)
{
    using namespace drukarka;
    const FontSettings &settings = czcionki::CurrentSettings();
    const QString name = czcionki::CurrentFontName();
    const std::int32_t size = czcionki::CurrentFontSize();
    platform::Printer &printer = platform::printer();

    printer.setFontStyle(settings.Style());
    printer.setFontColor(settings.Color());
    printer.beginDoc();
    int y = 5;
    int onPage = 0;
    InitPrinterMetrics();

    SetPrintFont(name, size + 5);
    SetPrintBold(1);
    PrintText(10, y + 1, heading);
    SetPrintBold(0);
    printer.setFontStyle(settings.Style());
    SetPrintFont(name, size);
    y += 10;

    for (int i = 0; i < tasks.size(); ++i) {
        const QString &task = tasks.at(i);
        if (task.isEmpty())
            continue;
        ++onPage;
        PrintRect(10, y, 15, 6);
        PrintRect(25, y, 155, 6);
        PrintText(11, y + 1, slotLabels.value(i));
        PrintText(26, y + 1, task.left(80));
        y += 6;
        if (onPage > 40) {
            printer.newPage();
            y = 10;
            onPage = 0;
        }
    }
    printer.endDoc();
}

} // namespace terminy
