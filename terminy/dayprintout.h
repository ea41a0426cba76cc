#pragma once

#include <QString>
#include <QStringList>

namespace terminy {

// The day as a table of boxes under a bold heading, on the process's printer in the current
// print font: one row for each slot whose task is not empty, 41 rows a page.
// slotLabels and tasks hold rows 1..96 in order. The caller has run the print dialog and
// read the font settings.
void printDay(const QString &heading, const QStringList &slotLabels, const QStringList &tasks);

} // namespace terminy
