#pragma once

#include <QIcon>

class QAbstractButton;

namespace platform {

// The suite's own button pictures, compiled in, by their freedesktop names. Each picture is
// made for one icon size, 16 for small buttons and 22 for toolbar and command buttons, and
// comes drawn at 1x and 2x of it.
QIcon buttonIcon(const char *name, int size);

// Gives a button its picture at the size the picture was drawn for.
void setButtonIcon(QAbstractButton *button, const char *name, int size);

// A program's own icon (cardfile, terminy, newsboard, uwaga): its windows' title-bar icon.
QIcon programIcon(const char *program);

} // namespace platform
