#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;

namespace platform {

// Opening a window: enable it, run its create handler again, show it non-modal. A failing
// create handler throws on to the caller's guard and the window stays unshown.
void openWindow(QWidget *window, const std::function<void()> &createHandler);
// Closing a window: disable, hide, close.
void closeWindow(QWidget *window);

// A window that only its own buttons close: no close box, no system menu. A window manager
// may draw a close box anyway, so its close requests run leave, as below.
void removeCloseBox(QWidget *window, std::function<void()> leave);
// A close request from the window manager (its close box, Alt+F4) is turned down and runs
// leave, the window's own leave button, through the guard once the request has returned.
// The program's own close() still closes.
void leaveOnCloseRequest(QWidget *window, std::function<void()> leave);
// Fixed border with a minimise box only.
void setMinimiseOnly(QWidget *window);
void setFixedClientSize(QWidget *window, int width, int height);
void centerOnDesktop(QWidget *window);

// Text that the program puts into an edit (a contact selected, a file read) shows from its
// beginning, as a card is read; Qt leaves the cursor at the end, which scrolls a text longer
// than the edit to its end.
void showText(QLineEdit *edit, const QString &text);

// The fade-out: whole-window opacity from 255 down to 10 in steps of 5, no pause between.
void fadeOut(QWidget *window);
// Full opacity again, for an end that was abandoned after the fade.
void undoFadeOut(QWidget *window);
// The opacity values the fade goes through, on the 0-255 scale.
std::vector<int> fadeSteps();

} // namespace platform
