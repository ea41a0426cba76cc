// uwaga's program block: the window, whose create handler may end the program unshown.
#include "companions/uwaga/uwaga.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"

#include <QApplication>

int main(int argc, char **argv)
{
    platform::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::setUpApplication(app, QStringLiteral("Porada dnia"));
    app.setWindowIcon(platform::programIcon("uwaga"));

    uwaga_f = new Tuwaga_f;
    platform::runGuarded([] { uwaga_f->FormCreate(); });

    uwaga_f->show();
    return app.exec();
}
