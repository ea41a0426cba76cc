// newsboard's program block: the window, whose create handler downloads before it is shown.
#include "companions/newsboard/internet.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    platform::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::setUpApplication(app, QStringLiteral("newsboard"));
    app.setWindowIcon(platform::programIcon("newsboard"));

    internet_f = new Tinternet_f;
    platform::runGuarded([] { internet_f->FormCreate(); });

    platform::centerOnDesktop(internet_f);
    internet_f->show();
    return app.exec();
}
