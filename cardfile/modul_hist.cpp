/*
 * Keeps the data root resolved in FormCreate. The static PobierzDane and ZapiszUruchomienia only
 * forward to prepareRun and recordRun and touch no member.
 */
#include "cardfile/modul_hist.h"

#include "cardfile/dataroot.h"
#include "cardfile/runhistory.h"
#include "platform/ui/windows.h"

Thisto_f *histo_f = nullptr;

Thisto_f::Thisto_f(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Historia"));
    platform::removeCloseBox(this);
}

void Thisto_f::FormCreate()
{
    m_dataRoot = cardfile::ResolveDataRoot(true);
}

void Thisto_f::PobierzDane()
{
    cardfile::prepareRun();
}

void Thisto_f::ZapiszUruchomienia()
{
    cardfile::recordRun();
}
