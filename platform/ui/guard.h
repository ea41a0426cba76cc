#pragma once

#include <QObject>
#include <functional>
#include <utility>

namespace platform {

// Runs a handler; any exception it raises is shown in the error box and goes no further.
// Returns false when the handler stopped with an error.
bool runGuarded(const std::function<void()> &handler);

// The error box text for the exception being handled.
QString currentExceptionText();

// A handler wrapped for a connection: nothing it throws reaches the event loop. Handlers
// take no arguments; they read what they need from the controls.
template<typename F>
auto guarded(F handler)
{
    return [handler = std::move(handler)]() { runGuarded(handler); };
}

// The same, with the boxes it shows belonging to owner's window.
bool runGuarded(QObject *owner, const std::function<void()> &handler);

// connect() through the guard. The boxes a handler shows belong to the context's window, the
// window whose handler runs: they open above it, even after an earlier box left no window
// active.
template<typename Sender, typename Signal, typename F>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, QObject *context, F handler,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(
        sender, signal, context, [context, handler = std::move(handler)]() { runGuarded(context, handler); }, type);
}

} // namespace platform
