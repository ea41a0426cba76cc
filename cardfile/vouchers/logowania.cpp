// The text editor for the reusable voucher titles.
#include "cardfile/vouchers/logowania.h"

#include "ui_logowania_f.h"

#include "cardfile/admin/dataroot.h"
#include "cardfile/contacts/listprintout.h"
#include "platform/files/paths.h"
#include "platform/files/safefile.h"
#include "platform/files/textfile.h"
#include "platform/printer/currentprinter.h"
#include "platform/ui/caption.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontchoicedialog.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/windows.h"
#include "print/czcionki.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace logowania {
QString EditorFileName;
QString EditorCaption;
std::uint8_t EditorMode = 0;
} // namespace logowania

Tlogowania_f *logowania_f = nullptr;

// The close-box callback is the Powrót handler, so closing the window from its frame runs the same
// write-back-and-close path as the button; the client area is fixed at 536 by 476.
Tlogowania_f::Tlogowania_f(QWidget *parent) : LazyWindow(parent)
{
    platform::removeCloseBox(this, [this] { SpeedButton4Click(); });
    platform::setFixedClientSize(this, 536, 476);
    platform::centerOnDesktop(this);
}

void Tlogowania_f::buildControls()
{
    // setupUi replaces the window title with the form's own, so the caption set earlier is read
    // first and put back afterwards.
    const QString caption = windowTitle();
    m_ui = std::make_unique<Ui::Tlogowania_f>();
    m_ui->setupUi(this);
    setWindowTitle(caption); // the caption as it stood, already in Qt's form
    platform::setButtonIcon(m_ui->SpeedButton3, "document-print", 22);
    platform::setButtonIcon(m_ui->SpeedButton4, "go-previous", 22);
    // Both buttons go through connectGuarded rather than a plain connect; the handlers are the
    // same public methods the tests and the close box call.
    platform::connectGuarded(m_ui->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    platform::connectGuarded(m_ui->SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
}

Tlogowania_f::~Tlogowania_f() = default;

// Builds the controls on first use, so callers may reach the memo before the window has been
// shown.
Ui::Tlogowania_f *Tlogowania_f::ui()
{
    ensureControls();
    return m_ui.get();
}

QString Tlogowania_f::filePath() const
{
    // An empty data root falls back to "/" so the path is never built on an empty root; the file
    // name is joined below it as given.
    return platform::dataPath(m_dataRoot.isEmpty() ? QStringLiteral("/") : m_dataRoot,
                              logowania::EditorFileName);
}

// Caption and data root are set first so they hold even when no file name was given. In that case
// the early return leaves the memo unbuilt and unfilled.
void Tlogowania_f::FormCreate()
{
    platform::setCaption(this, logowania::EditorCaption);
    m_dataRoot = cardfile::ResolveDataRoot(true);
    if (logowania::EditorFileName.isEmpty())
        return;

    ensureControls();
    Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));
    const FontSettings &settings = czcionki::CurrentSettings();
    QFont font = m_ui->Memo1->font();
    if (!settings.Name().isEmpty())
        font.setFamily(settings.Name());
    if (const std::int32_t size = czcionki::usableFontSize(settings.Size()); size > 0)
        font.setPointSize(size);
    // The stored style is a bit set: 1 bold, 2 italic, 4 underline, 8 strikeout. For example, 5
    // gives bold underlined text.
    font.setBold(settings.Style() & 1);
    font.setItalic(settings.Style() & 2);
    font.setUnderline(settings.Style() & 4);
    font.setStrikeOut(settings.Style() & 8);
    m_ui->Memo1->setFont(font);
    QPalette palette = m_ui->Memo1->palette();
    palette.setColor(QPalette::Text, platform::colorFromValue(settings.Color()));
    m_ui->Memo1->setPalette(palette);

    m_ui->Memo1->clear();
    const QString path = filePath();
    // A missing file is created empty, so the read below and a later write-back both find it.
    if (!platform::fileExists(path))
        platform::writeWholeFile(path, QByteArray());
    // The whole file is the memo's text, a final line break included.
    m_ui->Memo1->setPlainText(platform::readWholeText(path));
}

// Soft line breaks inside a block become real line breaks. Blocks are joined with '\n', so a
// document ending in an empty block ends the text with a line break, matching how the file was
// loaded.
QString Tlogowania_f::memoText() const
{
    // Block by block: a plain-text copy of the document would turn no-break spaces into spaces.
    QStringList blocks;
    for (QTextBlock block = m_ui->Memo1->document()->begin(); block.isValid(); block = block.next())
        blocks << block.text().replace(QChar::LineSeparator, QLatin1Char('\n'));
    return blocks.join(QLatin1Char('\n'));
}

// Empty when the controls were never built or the memo is empty. An unwrapped block is one line. A
// wrapped block is cut at its layout lines, so "ab cd" wrapped after "ab " gives "ab" and "cd".
QStringList Tlogowania_f::shownLines() const
{
    QStringList lines;
    if (!m_ui)
        return lines;
    const QTextDocument *document = m_ui->Memo1->document();
    if (document->isEmpty())
        return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() <= 1) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QString piece = text.mid(line.textStart(), line.textLength());
            // A wrapped piece keeps its trailing blank in the layout; the print does not need it.
            if (i + 1 < layout->lineCount() && piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
    }
    return lines;
}

// A cancelled dialog prints nothing. The stored fonts are read again before the lines go to
// printTitledLines under the window's caption.
void Tlogowania_f::SpeedButton3Click()
{
    if (!platform::dialogs().printDialog(platform::printer()))
        return;
    Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));
    cardfile::printTitledLines(windowTitle(), shownLines());
}

void Tlogowania_f::SpeedButton4Click()
{
    // Only mode 2 saves; any other mode closes and drops the edits.
    if (logowania::EditorMode == 2)
        platform::writeWholeText(filePath(), memoText());
    platform::closeWindow(this);
}
