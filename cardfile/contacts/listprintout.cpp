// The contact list printout.
#include "cardfile/contacts/listprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"
#include "print/drukarka.h"
#include "print/titledjob.h"

namespace cardfile {

void printContactList(const QStringList &items)
{
    printTitledLines(QStringLiteral("Lista kontaktów"), items);
}

void printTitledLines(const QString &title, const QStringList &lines)
{
    // Each text goes one line unit below its line value. That places the first item below the
    // title, and after a page break it puts items at 6.
    int line = beginTitledJob(title);
    int onPage = 0;
    platform::Printer &printer = platform::printer();

    for (const QString &text : lines) {
        drukarka::PrintText(10, line + 1, text);
        line += 5;
        // The 51st item on a page lifts onPage to 51, so a new page begins. This happens even when
        // nothing follows, which is why 51 items print a trailing empty page.
        if (++onPage > 50) {
            onPage = 0;
            line = 5;
            printer.newPage();
        }
    }
    printer.endDoc();
}

} // namespace cardfile
