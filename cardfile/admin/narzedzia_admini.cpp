// The administrator tools: the two clean-ups and the update check.
#include "cardfile/admin/narzedzia_admini.h"

#include "ui_narzedzia_f.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/modul_hist.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/files/textfile.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/system/downloader.h"
#include "platform/system/onlinetest.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"
#include "platform/ui/caption.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/interfacefont.h"
#include "platform/ui/windows.h"

// Global pointer to the tools window; it starts null.
Tnarzedzia_f *narzedzia_f = nullptr;

namespace cardfile {

// Picks the wording by exact, case-sensitive comparisons. Kind "k" with equal codes gives the
// up-to-date text, and kind "d" with equal codes gives the free-update text. Unequal codes give
// the paid-update text whatever the kind. Anything else, such as kind "K" or an empty kind with
// equal codes, gives an empty string, which the caller does not show. Example: installed "27.01"
// and latest "27.01 " differ by the trailing space, so the paid text comes back.
QString updateMessage(const QString &installed, const QString &latest, const QString &kind,
                      const QString &note, const QString &makerWebAddress)
{
    // Joined, never formatted: the note comes from the download server.
    const auto update = [&](const QString &price) {
        return QStringLiteral("Na stronie ") + makerWebAddress + QStringLiteral(" znajduję się nowa, ")
               + price + QStringLiteral(" aktualizacja programu.\rPobierz aktualną wersje programu ") + note;
    };
    if (kind == QLatin1String("k") && installed == latest)
        return QStringLiteral("Posiadasz aktualną wersje programu.");
    if (kind == QLatin1String("d") && installed == latest)
        return update(QStringLiteral("darmowa"));
    if (installed != latest)
        return update(QStringLiteral("płatna"));
    return {};
}

} // namespace cardfile

namespace {

// Every message of the update check goes through here, so none is shown longer than the limit.
void showUpdateMessage(const QString &message)
{
    // The cap is maxUpdateMessageLength (200), counted in UTF-16 code units, and a shorter message
    // passes whole. Example: a 60-unit message keeps all 60; a 250-unit one keeps 200, or 199 when
    // the 200th unit is the first half of a surrogate pair.
    qsizetype length = qMin(message.size(), qsizetype(cardfile::maxUpdateMessageLength));
    // Never half a surrogate pair at the cut.
    if (length < message.size() && message.at(length - 1).isHighSurrogate())
        --length;
    platform::dialogs().information(message.left(length));
}

} // namespace

// Caption, a fixed 385 by 399 client size and centring are set before any control exists. Closing
// from the title bar runs the same handler as the back button.
Tnarzedzia_f::Tnarzedzia_f(QWidget *parent) : LazyWindow(parent)
{
    platform::setCaption(this, QStringLiteral("Narzędzia administratora"));
    platform::removeCloseBox(this, [this] { SpeedButton1Click(); });
    platform::setFixedClientSize(this, 385, 399);
    platform::centerOnDesktop(this);
}

Tnarzedzia_f::~Tnarzedzia_f() = default;

// m_ui is only made here, so ui() relies on ensureControls to run this before it returns the
// pointer. Builds the Designer form, fills the fixed notice and the picture, and wires the two
// radio buttons and three tool buttons through connectGuarded.
void Tnarzedzia_f::buildControls()
{
    m_ui = std::make_unique<Ui::Tnarzedzia_f>();
    m_ui->setupUi(this);
    platform::setCaption(this, QStringLiteral("Narzędzia administratora"));
    m_ui->Memo1->setText(QStringLiteral(
        "Wszystkie operacje są możliwe do wykonania przez użytkownika \n"
        "zalogowane na prawach administratora. Przed wykonaniem wskazanej \n"
        "operacji zapoznaj się z opinią wsparcia technicznego aby uniknąć \n"
        "ewentualnych problemów."));
    platform::showDisabledTextReadable(m_ui->Memo1);
    m_ui->Image1->setPixmap(QPixmap::fromImage(platform::decodeJpeg(platform::makerPhotograph())));
    platform::setButtonIcon(m_ui->SpeedButton3, "update-none", 22);
    platform::setButtonIcon(m_ui->SpeedButton2, "dialog-ok-apply", 22);
    platform::setButtonIcon(m_ui->SpeedButton1, "go-previous", 22);
    platform::connectGuarded(m_ui->op3, &QRadioButton::clicked, this, [this] { op3Click(); });
    platform::connectGuarded(m_ui->op4, &QRadioButton::clicked, this, [this] { op4Click(); });
    platform::connectGuarded(m_ui->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    platform::connectGuarded(m_ui->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    platform::connectGuarded(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

Ui::Tnarzedzia_f *Tnarzedzia_f::ui()
{
    ensureControls();
    return m_ui.get();
}

// Resets the window at each opening. When the controls already exist, both choices are cleared and
// the hint removed. The current directory at opening is kept in any case as the folder the update
// check reads and writes under.
void Tnarzedzia_f::FormCreate()
{
    if (m_ui) {
        // Exclusive radio buttons cannot be cleared one by one.
        for (QRadioButton *op : {m_ui->op3, m_ui->op4}) {
            op->setAutoExclusive(false);
            op->setChecked(false);
            op->setAutoExclusive(true);
        }
        m_ui->SpeedButton2->setToolTip(QString());
    }
    m_folder = platform::currentDirectory();
}

void Tnarzedzia_f::op3Click()
{
    ui()->SpeedButton2->setToolTip(platform::shownText(QStringLiteral(
        "Operacja wyzeruje dane dotyczące historii uruchomień programu\rPoprzednie informacje ulegną skasowaniu")));
}

void Tnarzedzia_f::op4Click()
{
    ui()->SpeedButton2->setToolTip(platform::shownText(QStringLiteral(
        "Operacja wyzeruje dane dotyczące archiwizacji programu\rPoprzednie informacje ulegną skasowaniu")));
}

// The two choices are tested one after the other, so with neither checked a yes still ends in the
// completion message. Paths come from the current directory at the click, not from m_folder.
void Tnarzedzia_f::SpeedButton2Click()
{
    platform::Dialogs &dialogs = platform::dialogs();
    if (!dialogs.question(QStringLiteral("Wykonać wskazaną operację ?")))
        return;
    const QString current = platform::currentDirectory();
    if (ui()->op3->isChecked()) {
        platform::deleteFile(platform::dataPath(current, QStringLiteral("Admini/historia.dat")));
        // Runs straight after the delete, so the history file is made again and the shared run
        // state counts this run as the first.
        Thisto_f::PobierzDane();
    }
    if (ui()->op4->isChecked()) {
        for (const char *name : {"ADMINI\\data_ar.dat", "ADMINI\\data_adr.dat", "ADMINI\\data_or.dat",
                                 "ADMINI\\data_odr.dat"})
            platform::deleteFile(platform::dataPath(current, QLatin1String(name)));
    }
    dialogs.information(QStringLiteral("Wybrana operacja została zakończona"));
}

void Tnarzedzia_f::SpeedButton3Click()
{
    // Offline ends the check with no message and no request.
    if (!platform::SystemServices::onlineTest().isOnline())
        return;
    // The downloaded copy goes under the folder noted at opening. A download larger than
    // maxUpdateInfoBytes counts as a failure and gets the no-information message.
    const QString local = platform::dataPath(m_folder, QStringLiteral("\\Admini\\27.txt"));
    const QString url = QStringLiteral("http://") + platform::downloadServer() + QStringLiteral("/Tamrik/27.txt");
    if (!platform::SystemServices::downloader().download(url, local, cardfile::maxUpdateInfoBytes)) {
        showUpdateMessage(QStringLiteral("Brak informacji o nowych wersjach tego programu."));
        return;
    }
    cardfile::VersionFile version;
    // The installed code comes from the version file. When that file is missing, the check ends in
    // an error dialog before any downloaded line is used.
    platform::SingleRecordFile::read(platform::dataPath(m_folder, QStringLiteral("\\Admini\\wer.dat")),
                                     version.record);
    const QStringList lines = platform::readTextLines(local);
    const auto line = [&](int k) { return k < lines.size() ? lines.at(k) : QString(); };
    const QString message = cardfile::updateMessage(version.versionCode(), line(0), line(1), line(2),
                                                    platform::makerWebAddress());
    if (!message.isEmpty())
        showUpdateMessage(message);
}

void Tnarzedzia_f::SpeedButton1Click()
{
    platform::closeWindow(this);
}
