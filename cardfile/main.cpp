// The contact book's program block: every window once, in a fixed order, then the loop.
#include "cardfile/contacts/cardfile_f.h"
#include "cardfile/contacts/startphotograph.h"
#include "cardfile/company/firma.h"
#include "cardfile/company/form3.h"
#include "cardfile/envelopes/koperta.h"
#include "cardfile/vouchers/logowania.h"
#include "cardfile/admin/modul_hist.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "cardfile/vouchers/wkp.h"
#include "print/czcionki.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The first window's photograph decodes beside the toolkit's own start-up.
    cardfile::prefetchStartPhotograph(Tcardfile_f::kPhotographShown);
    platform::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    platform::setUpApplication(app, QStringLiteral("Quorlin"));
    app.setWindowIcon(platform::programIcon("cardfile"));
    // Before the first start-up step: start-up already writes into the data folder.
    if (!platform::takeProgramLock(QStringLiteral("cardfile")))
        return 0;

    cardfile_f = new Tcardfile_f;
    platform::runGuarded([] { cardfile_f->FormCreate(); });

    form3 = new Tform3;

    firma_f = new Tfirma_f;
    platform::runGuarded([] { firma_f->FormCreate(); });

    logowania_f = new Tlogowania_f;
    platform::runGuarded([] { logowania_f->FormCreate(); });

    histo_f = new Thisto_f;
    platform::runGuarded([] { histo_f->FormCreate(); });

    font_f = new Tfont_f;
    platform::runGuarded([] { font_f->FormCreate(); });

    kp_f = new Tkp_f;
    platform::runGuarded([] { kp_f->FormCreate(); });

    // The card a second time: the global holds this one, the first stays hidden to the end.
    form3 = new Tform3;

    koperta_f = new Tkoperta_f;
    platform::runGuarded([] { koperta_f->FormCreate(); });

    narzedzia_f = new Tnarzedzia_f;
    platform::runGuarded([] { narzedzia_f->FormCreate(); });

    platform::centerOnDesktop(cardfile_f);
    cardfile_f->show();
    return app.exec();
}
