/*
 * Prints a day's non-empty tasks under the titled job's heading, each as a slot-label box and a
 * task box, and starts a new page after every 41 rows.
 */
#include "terminy/dayprintout.h"

#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"
#include "print/drukarka.h"
#include "print/titledjob.h"

namespace terminy {

void printDay(const QString &heading, const QStringList &slotLabels, const QStringList &tasks)
{
    using namespace drukarka;
    int y = beginTitledJob(heading);
    int onPage = 0;
    platform::Printer &printer = platform::printer();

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
        // The break comes after the 41st row: onPage reaches 41 and resets, and the next row
        // starts at y = 10.
        if (onPage > 40) {
            printer.newPage();
            y = 10;
            onPage = 0;
        }
    }
    printer.endDoc();
}

} // namespace terminy
