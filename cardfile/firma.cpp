/*
 * Edits the user's six company lines. FormCreate clears the six edits, loads the stored company
 * data and fills each edit from the data line with the same index. The accept button collects the
 * texts in that same order, stores them and closes the window, and the cancel button only closes
 * it. Both buttons reach their handlers through connectGuarded. The global firma_f holds the
 * instance that the program creates.
 */
#include "cardfile/firma.h"

#include "ui_firma_f.h"

#include "cardfile/adminrecords.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/system/systemsettings.h"
#include "platform/ui/guard.h"
#include "platform/ui/windows.h"

#include <QStyle>

Tfirma_f *firma_f = nullptr;

Tfirma_f::Tfirma_f(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::Tfirma_f>())
{
    m_ui->setupUi(this);
    setWindowTitle(QString());
    platform::removeCloseBox(this);
    platform::setFixedClientSize(this, 597, 217);
    platform::centerOnDesktop(this);
    m_ui->SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The picture is decoded once, here in the constructor, and is not reloaded by FormCreate.
    m_ui->Image1->setPixmap(QPixmap::fromImage(platform::decodeJpeg(platform::makerPhotograph())));
    platform::connectGuarded(m_ui->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    platform::connectGuarded(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

Tfirma_f::~Tfirma_f() = default;

std::array<QLineEdit *, 6> Tfirma_f::lines() const
{
    return {m_ui->firma1, m_ui->firma2, m_ui->firma3, m_ui->firma4, m_ui->firma5, m_ui->firma6};
}

void Tfirma_f::FormCreate()
{
    for (QLineEdit *edit : lines())
        edit->clear();
    cardfile::LoadCompanyData();
    const cardfile::CompanyData &data = cardfile::companyData().data;
    // k runs alongside lines(), so firma1 gets data.line(0) and firma6 gets data.line(5).
    int k = 0;
    for (QLineEdit *edit : lines())
        edit->setText(data.line(k++));
}

void Tfirma_f::SpeedButton2Click()
{
    std::array<QString, 6> texts;
    int k = 0;
    // The texts are indexed in the same order FormCreate reads them, so what is stored at index k
    // comes back to the same edit on the next load.
    for (QLineEdit *edit : lines())
        texts[std::size_t(k++)] = edit->text();
    cardfile::StoreCompanyData(texts);
    // The window closes only after StoreCompanyData has returned.
    platform::closeWindow(this);
}

void Tfirma_f::SpeedButton1Click()
{
    platform::closeWindow(this);
}
