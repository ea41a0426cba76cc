#pragma once

#include <QWidget>
#include <functional>

namespace platform {

// Opening a window: enable it, run its create handler again, show it non-modal. A failing
// create handler throws on to the caller's guard and the window stays unshown.
void openWindow(QWidget *window, const std::function<void()> &createHandler);
// Closing a window: disable, hide, close.
void closeWindow(QWidget *window);

// A window that only its own buttons close: no close box, no system menu.
void removeCloseBox(QWidget *window);
// Fixed border with a minimise box only.
void setMinimiseOnly(QWidget *window);
void setFixedClientSize(QWidget *window, int width, int height);
void centerOnDesktop(QWidget *window);

// The fade-out: whole-window opacity from 255 down to 10 in steps of 5, no pause between.
void fadeOut(QWidget *window);
// Full opacity again, for an end that was abandoned after the fade.
void undoFadeOut(QWidget *window);
// The opacity values the fade goes through, on the 0-255 scale.
std::vector<int> fadeSteps();

} // namespace platform
