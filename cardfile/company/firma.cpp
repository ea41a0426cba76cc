// The company data window.
#include "cardfile/company/firma.h"

#include "ui_firma_f.h"

#include "cardfile/admin/adminrecords.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/system/systemsettings.h"
#include "platform/ui/caption.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"


// The main window's company button opens the window through this pointer.
Tfirma_f *firma_f = nullptr;

Tfirma_f::Tfirma_f(QWidget *parent) : LazyWindow(parent)
{
    platform::setCaption(this, QString());
    // A close from the window manager runs Rezygnuj, so it drops typed text just as that button
    // does.
    platform::removeCloseBox(this, [this] { SpeedButton1Click(); });
    platform::setFixedClientSize(this, 597, 217);
    platform::centerOnDesktop(this);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

// Runs on the first need for the controls, through ensureControls. The caption is set again after
// setupUi, since setupUi can apply the form's own title.
void Tfirma_f::buildControls()
{
    m_ui = std::make_unique<Ui::Tfirma_f>();
    m_ui->setupUi(this);
    platform::setCaption(this, QString());
    m_ui->Image1->setPixmap(QPixmap::fromImage(platform::decodeJpeg(platform::makerPhotograph())));
    platform::setButtonIcon(m_ui->SpeedButton2, "dialog-ok-apply", 22);
    platform::setButtonIcon(m_ui->SpeedButton1, "dialog-cancel", 22);
    platform::connectGuarded(m_ui->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    platform::connectGuarded(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // The lines loaded last, as the create handler would have shown them.
    showCompanyLines();
}

Tfirma_f::~Tfirma_f() = default;

Ui::Tfirma_f *Tfirma_f::ui()
{
    ensureControls();
    return m_ui.get();
}

// The order firma1 to firma6 is the line index used by data.line and the slot order of the array
// that StoreCompanyData takes.
std::array<QLineEdit *, 6> Tfirma_f::lines()
{
    ensureControls();
    return {m_ui->firma1, m_ui->firma2, m_ui->firma3, m_ui->firma4, m_ui->firma5, m_ui->firma6};
}

void Tfirma_f::showCompanyLines()
{
    const cardfile::CompanyData &data = cardfile::companyData().data;
    int k = 0;
    for (QLineEdit *edit : lines())
        platform::showText(edit, data.line(k++));
}

// When the controls already exist, the old lines are blanked before the load, so a load that
// throws leaves them empty. On the first opening, buildControls shows the lines itself.
void Tfirma_f::FormCreate()
{
    if (m_ui) {
        for (QLineEdit *edit : lines())
            edit->clear();
    }
    cardfile::LoadCompanyData();
    if (m_ui)
        showCompanyLines();
}

void Tfirma_f::SpeedButton2Click()
{
    std::array<QString, 6> texts;
    int k = 0;
    for (QLineEdit *edit : lines())
        texts[std::size_t(k++)] = edit->text();
    // If storing throws, closeWindow is never reached, and the window stays open with the typed
    // lines.
    cardfile::StoreCompanyData(texts);
    platform::closeWindow(this);
}

void Tfirma_f::SpeedButton1Click()
{
    // Nothing is stored; the next FormCreate reloads the lines from the file.
    platform::closeWindow(this);
}
