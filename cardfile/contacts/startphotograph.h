// The photograph the main window shows first, decoded ahead of the toolkit's start.
#pragma once

#include <QSize>

namespace cardfile {

// Begins decoding, for a control of `shown` size, the photograph start-up will show, from the
// files in the current directory as they are, writing nothing. Called before the toolkit
// starts: the store is read on a worker, so that start waits for neither the reading nor the
// decode; start-up reads the store again in its own order.
void prefetchStartPhotograph(QSize shown);

} // namespace cardfile
