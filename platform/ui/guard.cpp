/*
 * Turns any exception a UI handler throws into an error box, so it never reaches the event loop.
 * The overload taking an owner first names the window that box should open above.
 */
#include "platform/ui/guard.h"

#include "platform/files/ioerror.h"
#include "platform/ui/dialogs.h"

#include <QWidget>

#include <exception>

namespace platform {

QString currentExceptionText()
{
    // Rethrows the exception in flight, so this works only inside a catch block. The most specific
    // matching handler supplies the text.
    try {
        throw;
    } catch (const IoError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Nieoczekiwany błąd programu.");
    }
}

bool runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        const QString text = currentExceptionText();
        try {
            dialogs().errorBox(text);
        } catch (...) {
            // The error box itself failed; nothing more can be shown.
        }
        return false;
    }
}

bool runGuarded(QObject *owner, const std::function<void()> &handler)
{
    auto *widget = qobject_cast<QWidget *>(owner);
    const DialogOwner scope(widget ? widget->window() : nullptr);
    return runGuarded(handler);
}

} // namespace platform
