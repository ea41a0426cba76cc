#include "platform/ui/windows.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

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
    window->hide();
    window->close();
}

void removeCloseBox(QWidget *window)
{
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

void centerOnDesktop(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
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
