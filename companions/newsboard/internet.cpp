/*
 * Fetches a maker's offer or card from a download server at start-up and shows it as a picture, a
 * centred description and two link buttons. FormCreate reads the mode from the first command-line
 * argument. "d" downloads the offer list, draws one name and fetches that offer's files; "k"
 * fetches the card files; any other mode downloads nothing and leaves the maker's details showing.
 * All downloads share one deadline, set in FormCreate, so FormCreate must run before any Pobierz
 * call. A missing argument, no connection, an unsafe drawn name or a failed download calls
 * endProcess(0).
 */
#include "companions/newsboard/internet.h"

#include "ui_internet_f.h"

#include "companions/newsboard/reklama.h"
#include "platform/files/paths.h"
#include "platform/files/textfile.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/system/addressopener.h"
#include "platform/system/downloader.h"
#include "platform/system/onlinetest.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"
#include "platform/ui/application.h"
#include "platform/ui/caption.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextOption>

Tinternet_f *internet_f = nullptr;

Tinternet_f::Tinternet_f(QWidget *parent)
    : QWidget(parent), arguments(QCoreApplication::arguments()), m_ui(std::make_unique<Ui::Tinternet_f>())
{
    // For count 5, bounded(5) gives 0..4, so the result is 1..5. For a count of 0 or 1 the result
    // is 1.
    drawOffer = [](int count) { return count <= 1 ? 1 : 1 + int(QRandomGenerator::global()->bounded(count)); };

    m_ui->setupUi(this);
    platform::setCaption(this, QString());
    // The close box goes through SpeedButton1Click, so closing the window ends the process like
    // the Koniec button.
    platform::removeCloseBox(this, [this] { SpeedButton1Click(); });
    platform::setFixedClientSize(this, 354, 396);
    platform::centerOnDesktop(this);

    // Display only: disabled, yet in its own maroon rather than the greyed-out colour.
    QPalette memo = m_ui->Memo1->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        memo.setColor(group, QPalette::Text, QColor(0x80, 0x00, 0x00));
    m_ui->Memo1->setPalette(memo);
    m_ui->Memo1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // These maker details stay in the box until PobierzPliki replaces them, which happens only in
    // modes "d" and "k".
    PokazOpis({platform::makerCopyright(), platform::makerTown(), platform::makerStreet(),
               QStringLiteral("tel ") + platform::makerPhone()});

    platform::setButtonIcon(m_ui->SpeedButton2, "globe", 22);
    platform::setButtonIcon(m_ui->SpeedButton3, "mail-send", 22);
    platform::setButtonIcon(m_ui->SpeedButton1, "system-shutdown", 22);
    platform::connectGuarded(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    platform::connectGuarded(m_ui->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    platform::connectGuarded(m_ui->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

Tinternet_f::~Tinternet_f() = default;

void Tinternet_f::PokazOpis(const QStringList &lines)
{
    m_ui->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tinternet_f::Pobierz(const newsboard::Download &download)
{
    // Short-circuit: a disallowed download never reaches the downloader. Every download gets the
    // same absolute deadline, so later files have only the time that is left.
    if (!download.allowed
        || !platform::SystemServices::downloader().download(download.url, download.localPath, download.maxBytes,
                                                            m_startDeadline))
        platform::endProcess(0);
}

void Tinternet_f::PobierzPliki(const newsboard::NewsFiles &files)
{
    Pobierz(files.picture);
    // Shown at its natural size from the top-left corner: only what the box holds is decoded.
    m_ui->Image1->setPixmap(QPixmap::fromImage(
        platform::loadJpegFileClipped(files.picture.localPath, m_ui->Image1->contentsRect().size())));

    // The link file is read right after its own download, before the description is fetched.
    Pobierz(files.link);
    const newsboard::Links links = newsboard::readLinkFile(files.link.localPath);
    PageLink = links.page;
    MailLink = links.mail;

    Pobierz(files.description);
    // The memo is cleared even when no description file exists, so the maker's details never mix
    // with an offer.
    m_ui->Memo1->clear();
    if (platform::fileExists(files.description.localPath))
        PokazOpis(platform::readTextLines(files.description.localPath));
}

void Tinternet_f::FormCreate()
{
    // The deadline must be set first, because every Pobierz below passes it on.
    m_startDeadline = QDeadlineTimer(newsboard::maxStartMs);
    const QString argument = arguments.value(1);
    if (argument.isEmpty())
        platform::endProcess(0);
    NewsMode = argument;
    DataDirectory = platform::currentDirectory();
    if (!platform::SystemServices::onlineTest().isOnline())
        platform::endProcess(0);

    const QString server = platform::downloadServer();
    if (NewsMode == QLatin1String("d")) {
        const newsboard::Download list = newsboard::advertListDownload(server, DataDirectory);
        Pobierz(list);
        const QStringList names = newsboard::readAdvertList(list.localPath);
        const int count = int(names.size());
        const int number = drawOffer(count);
        // A number outside 1..count, as with an empty list, gives an empty name rather than an
        // out-of-range index.
        const QString name = number >= 1 && number <= count ? names.at(number - 1) : QString();
        // The drawn name goes into the file paths, so a separator or control character in it stops
        // the program here.
        if (!newsboard::isSafeOfferName(name))
            platform::endProcess(0);
        PobierzPliki(newsboard::offerFiles(server, DataDirectory, name));
    } else if (NewsMode == QLatin1String("k")) {
        PobierzPliki(newsboard::cardFiles(server, DataDirectory));
    }
}

void Tinternet_f::SpeedButton1Click()
{
    platform::endProcess(0);
}

void Tinternet_f::SpeedButton2Click()
{
    // Only http, https and mailto links are opened. An empty link from a short link file does
    // nothing.
    if (newsboard::isLinkToOpen(PageLink))
        platform::SystemServices::opener().open(PageLink);
}

void Tinternet_f::SpeedButton3Click()
{
    if (newsboard::isLinkToOpen(MailLink))
        platform::SystemServices::opener().open(MailLink);
}
