#include "platform/ui/windows.h"

#include "platform/ui/guard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

class CloseRequestToLeave : public QObject
{
public:
    CloseRequestToLeave(QWidget *window, std::function<void()> leave)
        : QObject(window), m_window(window), m_leave(std::move(leave))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the window manager's requests arrive spontaneous; close() from the program
        // arrives as a plain event and goes through.
        if (watched != m_window || event->type() != QEvent::Close || !event->spontaneous())
            return false;
        event->ignore();
        if (!m_leaving) {
            m_leaving = true;
            // Later, not inside the close event: the leave handler closes the window itself,
            // which Qt skips while a close of the same window is under way.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The handler may delete the window, and this filter with it.
                    const QPointer<CloseRequestToLeave> alive(this);
                    const std::function<void()> leave = m_leave;
                    runGuarded(m_window, leave);
                    if (alive)
                        m_leaving = false;
                },
                Qt::QueuedConnection);
        }
        return true;
    }

private:
    QWidget *m_window;
    std::function<void()> m_leave;
    // A second request while the first one's question is still open is the same request.
    bool m_leaving = false;
};

} // namespace

void leaveOnCloseRequest(QWidget *window, std::function<void()> leave)
{
    new CloseRequestToLeave(window, std::move(leave));
}

void openWindow(QWidget *window, const std::function<void()> &createHandler)
{
    window->setEnabled(true);
    if (createHandler)
        createHandler();
    window->show();
    window->raise();
    window->activateWindow();
}

void closeWindow(QWidget *window)
{
    window->setEnabled(false);
    // The pointer's leave never reaches a window that goes while under it (a click on its own
    // button closes it), so its widgets would be drawn hovered when it opens again.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->underMouse()) {
            w->setAttribute(Qt::WA_UnderMouse, false);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(w, &leave);
        }
    }
    window->hide();
    window->close();
}

void removeCloseBox(QWidget *window, std::function<void()> leave)
{
    leaveOnCloseRequest(window, std::move(leave));
    window->setWindowFlags((window->windowFlags() | Qt::Window | Qt::CustomizeWindowHint
                            | Qt::WindowTitleHint)
                           & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
}

void setMinimiseOnly(QWidget *window)
{
    window->setWindowFlags((window->windowFlags() | Qt::Window | Qt::CustomizeWindowHint
                            | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
                           & ~Qt::WindowMaximizeButtonHint);
}

void setFixedClientSize(QWidget *window, int width, int height)
{
    window->setFixedSize(width, height);
}

void showText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

void centerOnDesktop(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    QPoint corner = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // A window larger than the screen (a large scale factor) keeps its frame corner on the
    // screen, so its title bar can still be reached and dragged.
    corner.setX(std::max(corner.x(), area.left()));
    corner.setY(std::max(corner.y(), area.top()));
    window->move(corner);
}

std::vector<int> fadeSteps()
{
    std::vector<int> steps;
    for (int alpha = 255; alpha >= 10; alpha -= 5)
        steps.push_back(alpha);
    return steps;
}

void fadeOut(QWidget *window)
{
    for (int alpha : fadeSteps())
        window->setWindowOpacity(alpha / 255.0);
}

void undoFadeOut(QWidget *window)
{
    window->setWindowOpacity(1.0);
}

} // namespace platform
