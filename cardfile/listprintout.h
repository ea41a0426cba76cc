#pragma once

#include <QStringList>

namespace cardfile {

// The contact list on the process's printer in the current print font: a bold title, then
// 51 items a page. The caller has run the print dialog and read the font settings.
void printContactList(const QStringList &items);

} // namespace cardfile
