// The maker's card.
#include "cardfile/company/form3.h"

#include "ui_form3.h"

#include "platform/jpeg/jpegdecoder.h"
#include "platform/system/addressopener.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"
#include "platform/text/datetimetext.h"
#include "platform/ui/caption.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"

#include <QTime>

Tform3 *form3 = nullptr;

Tform3::Tform3(QWidget *parent) : LazyWindow(parent)
{
    // A close from the window manager only hides the card, as Powrót does.
    platform::removeCloseBox(this, [this] { SpeedButton3Click(); });
    platform::setFixedClientSize(this, 349, 175);
    platform::centerOnDesktop(this);
    // The clock runs from construction, before any controls exist; Timer1Timer skips its update
    // until buildControls has made them.
    Timer1.setInterval(100);
    platform::connectGuarded(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

Tform3::~Tform3() = default;

void Tform3::buildControls()
{
    m_ui = std::make_unique<Ui::Tform3>();
    m_ui->setupUi(this);
    platform::setCaption(this, QString());
    // Only Panel1 turns white; the rest of the card keeps the default palette.
    QPalette white = m_ui->Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_ui->Panel1->setPalette(white);
    m_ui->Label1->setText(platform::makerName());
    m_ui->Label2->setText(platform::makerStreet());
    m_ui->Label3->setText(platform::makerTown());
    m_ui->Label4->setText(QStringLiteral("tel ") + platform::makerPhone());
    m_ui->Label5->setText(platform::makerWebAddress());
    m_ui->Label6->setText(platform::makerMailAddress());
    m_ui->Image1->setPixmap(QPixmap::fromImage(platform::decodeJpeg(platform::makerPhotograph())));
    // The two address buttons show their caption beside the picture, as the others do.
    for (QToolButton *b : {m_ui->SpeedButton1, m_ui->SpeedButton2})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    platform::setButtonIcon(m_ui->SpeedButton1, "globe", 16);
    platform::setButtonIcon(m_ui->SpeedButton2, "mail-send", 16);
    platform::setButtonIcon(m_ui->SpeedButton3, "go-previous", 16);
    platform::connectGuarded(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    platform::connectGuarded(m_ui->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    platform::connectGuarded(m_ui->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // Filled at once, so the time shows before the first 100 ms tick.
    Timer1Timer();
}

// Builds the controls on the first call, so callers such as the tests can reach them before or
// without showing the card.
Ui::Tform3 *Tform3::ui()
{
    ensureControls();
    return m_ui.get();
}

void Tform3::SpeedButton1Click()
{
    platform::SystemServices::opener().open(QStringLiteral("http://") + platform::makerWebAddress());
}

void Tform3::SpeedButton2Click()
{
    // The mailto: form asks the opener to start a mail to the maker's address.
    platform::SystemServices::opener().open(QStringLiteral("mailto:") + platform::makerMailAddress());
}

void Tform3::SpeedButton3Click()
{
    // Hidden, not disabled: the next click on the copyright label shows it again.
    hide();
}

// m_ui stays null until the controls are built, and the timer already fires before that, hence the
// check.
void Tform3::Timer1Timer()
{
    if (m_ui)
        m_ui->Label7->setText(platform::longTimeText(QTime::currentTime()));
}
