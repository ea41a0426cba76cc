#pragma once

// Test support: a close request as the window manager makes one (its close box, Alt+F4).

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

// The request reaches the native window, and Qt hands it to the widget as a spontaneous close
// event, as it does with the window manager's request. Then the queued handlers run. True
// when the request itself closed the window.
inline bool requestCloseAsTheWindowManager(QWidget *window)
{
    QWindow *native = window->windowHandle();
    if (!native)
        return false;
    QCloseEvent request;
    QCoreApplication::sendEvent(native, &request);
    QCoreApplication::processEvents();
    return request.isAccepted();
}
