#include "companions/uwaga/uwaga.h"

#include "ui_uwaga_f.h"

#include "companions/uwaga/porada.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/caption.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"

#include <QCloseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

Tuwaga_f *uwaga_f = nullptr;

Tuwaga_f::Tuwaga_f(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::Tuwaga_f>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    platform::setFixedClientSize(this, 479, 153);
    platform::centerOnDesktop(this);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    QPalette memo = m_ui->Memo1->palette();
    memo.setColor(QPalette::Base, Qt::white);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        memo.setColor(group, QPalette::Text, QColor(0x80, 0x80, 0x80));
    m_ui->Memo1->setPalette(memo);
    m_ui->Memo1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));

    m_ui->Image1->setPixmap(platform::programIcon("uwaga").pixmap(QSize(48, 48), devicePixelRatio()));
}

Tuwaga_f::~Tuwaga_f() = default;

QStringList Tuwaga_f::memoLines() const
{
    // Block by block, so the text keeps what a plain-text copy would change (no-break spaces).
    QStringList lines;
    for (QTextBlock block = m_ui->Memo1->document()->begin(); block.isValid(); block = block.next())
        lines += block.text().split(QChar::LineSeparator);
    return lines;
}

void Tuwaga_f::FormCreate()
{
    DataDirectory = platform::currentDirectory();
    platform::setCaption(this, QStringLiteral("Porada dnia"));
    m_ui->Memo1->clear();
    m_loadedTip = uwaga::LoadedTip();
    const QString tip = uwaga::tipFilePath(DataDirectory);
    if (platform::fileExists(tip)) {
        m_loadedTip = uwaga::loadTip(tip);
        m_ui->Memo1->setPlainText(m_loadedTip.lines.join(QLatin1Char('\n')));
    }
    const QString flag = uwaga::showFlagPath(DataDirectory);
    uwaga::createShowFlagWhenMissing(flag);
    if (uwaga::readShowFlag(flag) == uwaga::hideWindow)
        platform::endProcess(0);
}

void Tuwaga_f::FormCloseQuery()
{
    // Each file on its own: a tip that cannot be written must not keep the user's choice of
    // the flag from being stored, nor the window from closing.
    platform::runGuarded([this] { uwaga::writeTip(uwaga::tipFilePath(DataDirectory), memoLines(), m_loadedTip); });
    platform::runGuarded([this] { uwaga::writeShowFlag(uwaga::showFlagPath(DataDirectory), !m_ui->wlacz->isChecked()); });
}

void Tuwaga_f::closeEvent(QCloseEvent *event)
{
    // The boxes of failed writes open over the tip, which stays on top of other windows.
    const platform::DialogOwner owner(this);
    FormCloseQuery();
    event->accept();
}
