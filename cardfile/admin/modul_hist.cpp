// The history window: the last run, the data root and the installed version.
#include "cardfile/admin/modul_hist.h"

#include "ui_histo_f.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/dataroot.h"
#include "cardfile/admin/runhistory.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/text/datetimetext.h"
#include "platform/ui/caption.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"

#include <QTime>

Thisto_f *histo_f = nullptr;

// The constructor builds no controls. The 100 ms timer starts at once, and Timer1Timer ignores
// ticks until buildControls has run.
Thisto_f::Thisto_f(QWidget *parent) : LazyWindow(parent)
{
    platform::setCaption(this, QStringLiteral("Historia"));
    platform::removeCloseBox(this, [this] { SpeedButton1Click(); });
    platform::setFixedClientSize(this, 347, 231);
    platform::centerOnDesktop(this);
    Timer1.setInterval(100);
    platform::connectGuarded(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

Thisto_f::~Thisto_f() = default;

// showTexts runs right after setupUi, so texts that FormCreate gathered before the controls
// existed appear as soon as they are built.
void Thisto_f::buildControls()
{
    m_ui = std::make_unique<Ui::Thisto_f>();
    m_ui->setupUi(this);
    platform::setCaption(this, QStringLiteral("Historia"));
    platform::setButtonIcon(m_ui->SpeedButton1, "go-previous", 22);
    platform::connectGuarded(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    showTexts();
}

// The first access builds the controls through ensureControls, so callers always get a built form.
Ui::Thisto_f *Thisto_f::ui()
{
    ensureControls();
    return m_ui.get();
}

void Thisto_f::showTexts()
{
    m_ui->Label4->setText(m_texts.lastDate);
    m_ui->Label5->setText(m_texts.lastTime);
    m_ui->Label6->setText(m_texts.runCount);
    m_ui->Label8->setText(m_texts.root);
    m_ui->Label8->setToolTip(m_texts.rootHint);
    m_ui->Label8->setAccessibleDescription(m_texts.rootHint);
    m_ui->Label10->setText(m_texts.version);
}

QString Thisto_f::shortenedRoot(const QString &root)
{
    // A root of up to 30 chars is shown whole; a longer one keeps its last 31 chars, so a 40-char
    // path loses its first 9. The tooltip keeps the full path.
    return root.size() <= 30 ? root : root.right(31);
}

void Thisto_f::FormCreate()
{
    // Each step shows what it has set, so a failing later step leaves the earlier texts.
    auto show = [this] {
        if (m_ui)
            showTexts();
    };
    // The defaults are unknown date and time, a count of "0", and an empty root, hint and version.
    m_texts = {QStringLiteral("nieznana"), QStringLiteral("nieznany"), QStringLiteral("0"), {}, {}, {}};
    show();

    // The version is read from the current directory, not from the data root resolved below.
    const QString versionPath = platform::dataPath(platform::currentDirectory(), QStringLiteral("Admini\\wer.dat"));
    if (platform::fileExists(versionPath)) {
        cardfile::VersionFile version;
        platform::SingleRecordFile::read(versionPath, version.record);
        m_texts.version = version.versionCode();
        show();
    }

    // In server mode, with the server unreachable, this call ends the program.
    m_dataRoot = cardfile::ResolveDataRoot(true);
    const QString historyPath = platform::dataPath(m_dataRoot.isEmpty() ? QStringLiteral("/") : m_dataRoot,
                                                   QStringLiteral("/Admini/historia.dat"));
    // A missing history file is created as 79 zero bytes.
    if (!platform::fileExists(historyPath))
        platform::SingleRecordFile::write(historyPath, platform::Record(cardfile::RunHistory::kSize));
    cardfile::RunHistory &buffer = cardfile::runState().buffer;
    // The shared run-state buffer is zeroed first, so anything the read leaves unfilled is zero
    // instead of data left from earlier.
    buffer.record.fill('\0');
    platform::SingleRecordFile::read(historyPath, buffer.record);

    m_texts.lastDate = buffer.lastDate();
    m_texts.lastTime = buffer.lastTime();
    // For example, a count of "12" becomes "12 razy", capped at 20 chars.
    m_texts.runCount = (buffer.runCount() + QStringLiteral(" razy")).left(20);
    m_texts.rootHint = m_dataRoot;
    m_texts.root = shortenedRoot(m_dataRoot);
    show();
}

void Thisto_f::SpeedButton1Click()
{
    platform::closeWindow(this);
}

void Thisto_f::Timer1Timer()
{
    // Ticks before the controls exist do nothing, since m_ui is still null.
    if (m_ui)
        m_ui->Label13->setText(platform::longTimeText(QTime::currentTime()));
}

void Thisto_f::PobierzDane()
{
    cardfile::prepareRun();
}

void Thisto_f::ZapiszUruchomienia()
{
    cardfile::recordRun();
}
