// The contact list printout.
#pragma once

#include <QStringList>

namespace cardfile {

// A bold title, then 51 lines a page, on the process's printer in the current print font.
// The caller has run the print dialog and read the font settings.
void printTitledLines(const QString &title, const QStringList &lines);

// The contact list under the title "Lista kontaktów".
void printContactList(const QStringList &items);

} // namespace cardfile
