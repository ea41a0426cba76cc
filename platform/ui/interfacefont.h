#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

namespace platform {

// The windows were laid out for an 8-point face with Tahoma's metrics. Makes it the
// application's font: Tahoma when the system has it, else the copy that Wine's font package
// ships (fonts-wine), registered with the application; when neither is there, the nearest
// face of the suite's own packages at 8 points. Returns the family that really resolved.
QString setUpInterfaceFont(QApplication &app);
// Where a copy of Tahoma may lie when fontconfig does not know it.
QStringList tahomaFolders();

// A disabled help or instruction text stays disabled, so out of the Tab order, but reads in
// the window's text colour instead of the disabled grey.
void showDisabledTextReadable(QWidget *widget);

} // namespace platform
