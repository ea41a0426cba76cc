#pragma once

#include <QString>

// The opening of every titled printout: the print font's style and colour on the printer, the
// document begun, the metrics taken, the title at (10, 6) in bold at the print size + 5, then
// the body font (the settings' style at the print size). The caller has read the settings.
// Returns the first body line, 15.
int beginTitledJob(const QString &title);
