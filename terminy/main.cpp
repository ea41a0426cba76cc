// The planner's program block: its window, then the font-settings window, then the loop.
#include "print/czcionki.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"
#include "terminy/terminarz.h"

#include <QApplication>
#include <QEvent>

namespace {
// The window is hidden before it closes, so Qt would not see a last window closing. A close
// request from the window manager is not the end yet: it runs "Zamknij", which closes.
class EndOnClose : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close && !event->spontaneous())
            QCoreApplication::quit();
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    platform::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::setUpApplication(app, QStringLiteral("Terminarz"));
    app.setWindowIcon(platform::programIcon("terminy"));
    // Before the first start-up step: start-up already writes into the data folder.
    if (!platform::takeProgramLock(QStringLiteral("terminy")))
        return 0;

    terminarz_f = new Tterminarz_f(QCoreApplication::arguments());
    terminarz_f->installEventFilter(new EndOnClose(&app));
    platform::runGuarded([] { terminarz_f->FormCreate(); });

    font_f = new Tfont_f;

    platform::centerOnDesktop(terminarz_f);
    terminarz_f->show();
    return app.exec();
}
