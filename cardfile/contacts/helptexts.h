// The main window's instruction and help texts.
#pragma once

#include <QStringList>

namespace cardfile {

// The instruction text on the contact card.
QStringList instructionLines();
// The help panel's text.
QStringList helpLines();

} // namespace cardfile
