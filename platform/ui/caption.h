#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace platform {

// Sets a window's caption to text exactly as it stands: "[*]" in it is text, not Qt's
// placeholder for the modified mark.
void setCaption(QWidget *window, const QString &text);

// The form of text that Qt's caption handling turns back into text itself.
QString captionForQt(const QString &text);

// For every window of the application from now on: on X11 an empty caption reaches the
// window manager empty, not filled with the program's name as Qt fills it.
void keepCaptionsExact(QApplication &app);

} // namespace platform
