/*
 * Makes captions show exactly what the program sets: captionForQt doubles each "[*]" so Qt's
 * modified-mark handling returns it as text, and on X11 keepCaptionsExact installs an
 * application-wide filter that rewrites the X window name to empty whenever Qt may have filled an
 * empty caption.
 */
#include "platform/ui/caption.h"

#include <QApplication>
#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

#ifdef CAPTION_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace platform {

QString captionForQt(const QString &text)
{
    // Qt drops the last "[*]" of every odd run of them and halves "[*][*]"; doubled, each run
    // is even and comes back as written.
    QString escaped = text;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return escaped;
}

void setCaption(QWidget *window, const QString &text)
{
    window->setWindowTitle(captionForQt(text));
}

namespace {

#ifdef CAPTION_HAS_XCB
// Interns the atom by name, creating it if absent; gives XCB_ATOM_NONE when the server sends no
// reply, and frees the reply as xcb requires.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
}

// Replaces both name properties with zero-length values and flushes so the change reaches the
// server now; does nothing without an X11 connection.
void writeEmptyName(QWindow *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    // Looked up once for the process, on the first connection seen.
    static const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const auto id = xcb_window_t(window->winId());
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    // WM_NAME is predefined, so it is written even when the lookups above failed.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}
#else
void writeEmptyName(QWindow *) {}
#endif

// Qt writes the program's name into the X window's name when the caption is empty; each time
// it may have done so (window made, caption changed, window shown) the empty name goes back.
class EmptyCaptionKeeper : public QObject
{
public:
    using QObject::QObject;

    // Always returns false: the event goes on to its target whether or not the name was rewritten.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::WindowTitleChange:
        case QEvent::Show:
            break;
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                != QPlatformSurfaceEvent::SurfaceCreated)
                return false;
            break;
        default:
            return false;
        }
        QWindow *window = nullptr;
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow())
                window = widget->windowHandle();
        } else if (watched->isWindowType()) {
            window = static_cast<QWindow *>(watched);
        }
        // Skips windows not yet created natively, child windows and windows with a caption of
        // their own.
        if (!window || !window->handle() || window->parent() || !window->title().isEmpty())
            return false;
        const Qt::WindowType type = window->type();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            return false;
        writeEmptyName(window);
        return false;
    }
};

} // namespace

void keepCaptionsExact(QApplication &app)
{
    // A filter on the application sees the events of every object, so new windows are covered
    // without registering each one.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    app.installEventFilter(new EmptyCaptionKeeper(&app));
}

} // namespace platform
