// The cash voucher window: KP and KW, numbering, total, change, print.
#include "cardfile/vouchers/wkp.h"

#include "ui_kp_f.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/dataroot.h"
#include "cardfile/vouchers/kpprintout.h"
#include "cardfile/vouchers/logowania.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/files/textfile.h"
#include "platform/printer/currentprinter.h"
#include "platform/system/programstarter.h"
#include "platform/system/systemservices.h"
#include "platform/text/datetimetext.h"
#include "platform/text/numbers.h"
#include "platform/ui/caption.h"
#include "platform/ui/coveringpanel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/interfacefont.h"
#include "platform/ui/windows.h"
#include "platform/ui/writethroughdelegate.h"
#include "print/czcionki.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace wkp {
// Which voucher the window serves: 1 gives the KP texts and files, any other non-zero value the KW
// ones, and 0 makes FormCreate stop right after clearing the edit panel.
std::uint8_t VoucherKind = 0;
// Folder under which the counter and fixed-text files are placed. FormCreate resolves it on each
// opening, and the save and open buttons set the current directory back to it.
QString DataRoot;
// Counter file of the current kind, set by FormCreate. The print button reads it and rewrites it.
QString CounterPath;
// 0 means black and white and 1 means colour. The timer copies it from the k1/k2 choice, and the
// print button hands it to the page.
std::uint8_t ColourPrint = 0;
// Which four labels the edit panel writes back to: 1 is the issuer's lines and 2 the payer's.
// openLineEditor sets it and SpeedButton9 reads it.
std::uint8_t EditTarget = 0;

namespace {
// The rest of the module state, seen by no other window.
struct ModuleState {
    // Counter record, created by FormCreate when no file exists, then read and rewritten by the
    // print button.
    VoucherCounter counter;
    // Record buffer shared by save and open, filled from the grid or copied into it.
    VoucherDocument document;
    // Grid position seen on the last tick. When it changes, the timer reformats the amounts.
    std::int32_t lastColumn = 0;
    std::int32_t lastRow = 0;
    // Recomputed from the grid and the cash field on every tick.
    double total = 0;
    double cash = 0;
    double change = 0;
};
// Made on first use and shared by every call, so resetState can replace it whole with a default
// one.
ModuleState &moduleState()
{
    static ModuleState s;
    return s;
}
} // namespace

// Returns the five shared values and the module record to the values they start with.
void resetState()
{
    VoucherKind = 0;
    DataRoot.clear();
    CounterPath.clear();
    ColourPrint = 0;
    EditTarget = 0;
    moduleState() = ModuleState();
}
} // namespace wkp

Tkp_f *kp_f = nullptr;

namespace {

const QString &helpText()
{
    // Built once on first use. Each string is one line of the help panel, and the empty entry
    // gives a blank line between the two groups.
    static const QString text = QStringList{
        QStringLiteral("1. Możesz poprawić lub edytować dane wystawcy lub odbiorcy dokumentu. Uruchom przycisk Edycja."),
        QStringLiteral("2. Wypełniając pola Tytułem, możesz informacje do poszczególnych pól wpisywać \"ręcznie\", ale możesz też wcześniej "),
        QStringLiteral("przygotować zestaw stałych treści. Uruchom przycisk edytora treści i w powstałym okienku wpisz najczęściej występujące "),
        QStringLiteral("treści, pamietając aby każda treść napisana została od nowego wiersza."),
        QStringLiteral("3. Generując nowy dokument, zamiast ręcznego wpisywania treści w polach Tytułem, uruchom przycisk wstawiania stałej "),
        QStringLiteral("treści i z powstałej listy wybierz właściwą. Aby zaniechać wstawiania, naciśnij klawisz ESC."),
        QStringLiteral("4. Przygotowany dokument możesz zapisać. W przyszłości będzie można go wczytać bez konieczności redagowania go od "),
        QStringLiteral("nowa. Tworzysz w ten sposób bibliotekę gotowych dokumentów."),
        QStringLiteral("5. Przygotowując kolejny, nowy dokument, możesz wczytać zapamiętany wcześniej o ile jego treść jest identyczna."),
        QString(),
        QStringLiteral("6. Aby zredagowany dokument wydrukować, należy nacisnąć klawisz druku, pamiętając że druk może być kolorowy lub "),
        QStringLiteral("czarno-biały."),
        QStringLiteral("7. Przed wydrukiem nie zapomnij o wpisaniu rozszerzenia numeratora ( np /2006). Raz wpisene rozszerzenie będzie "),
        QStringLiteral("pamiętane."),
        QStringLiteral("8. Wpisz numer kolejny dokumentu. Numer ten od tej pory będzie automatycznie zwiększany o jeden. Jeżeli dokument Kp "),
        QStringLiteral("lub Kw był tworzony w pewnych sytuacjach poza programem, pamiętaj o wpisaniu poprawnego, aktualnego numeru."),
    }.join(QLatin1Char('\n'));
    return text;
}

const QString &noteText()
{
    // Built once and shown read-only in Memo2.
    static const QString text = QStringList{
        QStringLiteral("Aby dokonać zmiany numeratora lub "),
        QStringLiteral("rozszerzenia, wpisz nowe wartości a "),
        QStringLiteral("nastepnie uruchom przycisk Zapisz "),
        QStringLiteral("parametry Nowe wartości będą "),
        QStringLiteral("obowiązywały podczas wydruku."),
    }.join(QLatin1Char('\n'));
    return text;
}

// Settings shared by save and open: *.kpw files, starting in Dokumenty under the current
// directory.
platform::FileDialogOptions documentDialog(const QString &title)
{
    platform::FileDialogOptions o;
    o.title = title;
    o.filter = QStringLiteral("Dokumenty Kp i Kw (*.kpw)");
    o.defaultExtension = QStringLiteral("kpw");
    o.initialFolder = platform::dataPath(platform::currentDirectory(), QStringLiteral("Dokumenty"));
    // No overwrite confirmation is requested from the dialog.
    o.overwritePrompt = false;
    // A typed name of no file is not refused by the dialog: reading it then does nothing.
    o.mustExist = false;
    return o;
}

// The fixed-pitch face of the grid at the largest size, not above the grid's own, in which
// `characters` characters fit a cell of the amount column.
QFont amountFont(const QTableWidget *grid, int column, int characters)
{
    // Starts from the grid's own face and size, so the amounts never grow larger than the grid's
    // text.
    QFont font = grid->font();
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Room for text is the column width, less one grid line and the focus margin on both sides.
    // For example, with a metric of 2 the margin is 3, and a 71-pixel column leaves 71 - 1 - 6 =
    // 64 pixels.
    const int textMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->columnWidth(column) - (grid->showGrid() ? 1 : 0) - 2 * textMargin;
    const QString widest(characters, QLatin1Char('0'));
    // Shrinks by half a point until a run of zeros as long as the longest amount fits. It stops at
    // 4 points even if the run still does not fit. The face is fixed-pitch, so zeros measure any
    // digits.
    for (qreal points = font.pointSizeF(); points > 4 && QFontMetrics(font).horizontalAdvance(widest) > room;) {
        points -= 0.5;
        font.setPointSizeF(points);
    }
    return font;
}

// ASCII backspace and carriage return, the characters the key handlers use for those keys.
constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);

// The cash field takes whatever is typed, so a decimal comma counts as the point there.
double cashValue(const QString &text)
{
    // For example, "12,50" becomes "12.50" and is read as 12.5.
    QString number = text;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return platform::readDecimal(number);
}

} // namespace

// The grid's cell editor writes every keystroke through to its cell, so the timer's total
// follows the typing, and the editor shows what a handler writes into its cell.
class KpCellDelegate : public platform::WriteThroughDelegate
{
public:
    explicit KpCellDelegate(Tkp_f *window) : platform::WriteThroughDelegate(window), m_window(window) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The stock editor is kept, and for a line edit every edit is also committed at once.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // createEditor is const, so a non-const pointer is needed to emit commitData from the
            // connection.
            auto *self = const_cast<KpCellDelegate *>(this);
            QObject::connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        // Lets the window know which editor is open and over which cell, so Wyrownaj skips that
        // cell and Enter can close the editor.
        m_window->m_editor = editor;
        m_window->m_editedCell = index;
        // Taken before any keystroke has been written through.
        m_textBeforeEdit = index.data(Qt::EditRole).toString();
        // The window filters the editor's keys as well, so the amount column's character rules
        // apply while typing.
        m_window->watchEditor(editor);
        return editor;
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // The window forgets only the editor it knows of. Closing an older editor after a newer
        // one has opened leaves the newer one in place.
        if (m_window->m_editor == editor)
            m_window->m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // Commits what the editor holds and closes it, as leaving the cell does.
    void finishEditing(QWidget *editor)
    {
        // Committing first makes the whole typed text part of the cell before the editor goes.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter is the window's: it closes the editor itself before it formats the amounts.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return false;
            // Esc drops the edit: the keystrokes already written to the cell are taken back
            // before the editor closes without committing.
            if (key == Qt::Key_Escape && object == m_window->m_editor && m_window->m_editedCell.isValid())
                m_window->setCell(m_window->m_editedCell.column(), m_window->m_editedCell.row(),
                                  m_textBeforeEdit);
        }
        // The base filter then closes the editor on Esc without committing, and treats other keys
        // as usual.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    Tkp_f *m_window;
    // The cell's text before the edit: every keystroke is already in the cell, so Esc puts
    // this back.
    mutable QString m_textBeforeEdit;
};

Tkp_f::Tkp_f(QWidget *parent) : LazyWindow(parent)
{
    platform::setCaption(this, QStringLiteral("Dokument KP/KW"));
    platform::removeCloseBox(this, [this] { SpeedButton1Click(); });
    platform::setFixedClientSize(this, 629, 515);
    platform::centerOnDesktop(this);
    // Ticks from creation to the end of the program, shown or hidden.
    m_timer = new QTimer(this);
    // Each 100 ms tick refreshes the total, the change, the print choice and the parameter button.
    m_timer->setInterval(100);
    platform::connectGuarded(m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    m_timer->start();
}

Tkp_f::~Tkp_f() = default;

void Tkp_f::buildControls()
{
    // setupUi sets the title from the form, so the caption already set is saved first and put back
    // after.
    const QString caption = windowTitle();
    m_ui = std::make_unique<Ui::Tkp_f>();
    m_ui->setupUi(this);
    setWindowTitle(caption); // the caption as it stood, already in Qt's form

    QTableWidget *t = m_ui->tabela;
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->verticalHeader()->setMinimumSectionSize(16);
    t->verticalHeader()->setDefaultSectionSize(16);
    t->setColumnWidth(0, 495);
    t->setColumnWidth(1, 71);
    // Ten rows of two columns, titles and amounts, each with its own item. item() is therefore
    // non-null for those cells, as setCell and fitAmountFont expect.
    for (int r = 0; r < 10; ++r) {
        t->setItem(r, 0, new QTableWidgetItem);
        t->setItem(r, 1, new QTableWidgetItem);
    }
    // Sets the amount face once for the empty grid, before any amount is written.
    fitAmountFont();
    // Every amount written, typed or read from a document: all of them in one face, as large
    // as the longest of them allows.
    connect(t, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 1)
            fitAmountFont();
    });
    // The delegate writes keystrokes through and reports each open editor to the window.
    m_delegate = new KpCellDelegate(this);
    t->setItemDelegate(m_delegate);
    t->setCurrentCell(0, 0);
    // Key presses on the table itself reach eventFilter, for example Delete on selected cells.
    t->installEventFilter(this);

    m_ui->lista->hide();
    // The list's keys arrive at the list, but its double clicks arrive at its viewport, so both
    // are watched.
    m_ui->lista->installEventFilter(this);
    m_ui->lista->viewport()->installEventFilter(this);
    // Watched so that leaving the cash field formats it.
    m_ui->gotowka->installEventFilter(this);
    m_ui->Panel2->hide();
    m_ui->Panel3->hide();
    platform::CoveringPanel::install(m_ui->Panel3, m_ui->SpeedButton12);
    m_ui->Memo1->setPlainText(helpText());
    m_ui->Memo2->setText(noteText());
    platform::showDisabledTextReadable(m_ui->Memo2);

    const std::pair<QToolButton *, const char *> pictures[] = {
        {m_ui->SpeedButton7, "document-edit"},
        {m_ui->SpeedButton8, "document-edit"},
        {m_ui->SpeedButton15, "document-save"},
        {m_ui->SpeedButton1, "go-previous"},
        {m_ui->SpeedButton2, "accessories-calculator"},
        {m_ui->SpeedButton11, "help-contents"},
        {m_ui->SpeedButton5, "story-editor"},
        {m_ui->SpeedButton6, "insert-text"},
        {m_ui->SpeedButton3, "document-save"},
        {m_ui->SpeedButton4, "document-open"},
        {m_ui->SpeedButton14, "edit-clear-all"},
        {m_ui->SpeedButton13, "document-print"},
        {m_ui->SpeedButton9, "dialog-ok-apply"},
        {m_ui->SpeedButton10, "dialog-cancel"},
        {m_ui->SpeedButton12, "dialog-close"},
    };
    for (const auto &[button, picture] : pictures)
        platform::setButtonIcon(button, picture, 16);

    // Each button runs its handler through connectGuarded.
    const std::pair<QToolButton *, void (Tkp_f::*)()> buttons[] = {
        {m_ui->SpeedButton1, &Tkp_f::SpeedButton1Click},   {m_ui->SpeedButton2, &Tkp_f::SpeedButton2Click},
        {m_ui->SpeedButton3, &Tkp_f::SpeedButton3Click},   {m_ui->SpeedButton4, &Tkp_f::SpeedButton4Click},
        {m_ui->SpeedButton5, &Tkp_f::SpeedButton5Click},   {m_ui->SpeedButton6, &Tkp_f::SpeedButton6Click},
        {m_ui->SpeedButton7, &Tkp_f::SpeedButton7Click},   {m_ui->SpeedButton8, &Tkp_f::SpeedButton8Click},
        {m_ui->SpeedButton9, &Tkp_f::SpeedButton9Click},   {m_ui->SpeedButton10, &Tkp_f::SpeedButton10Click},
        {m_ui->SpeedButton11, &Tkp_f::SpeedButton11Click}, {m_ui->SpeedButton12, &Tkp_f::SpeedButton12Click},
        {m_ui->SpeedButton13, &Tkp_f::SpeedButton13Click}, {m_ui->SpeedButton14, &Tkp_f::SpeedButton14Click},
        {m_ui->SpeedButton15, &Tkp_f::SpeedButton15Click},
    };
    for (const auto &[button, handler] : buttons)
        platform::connectGuarded(button, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
    // Return in the cash field formats it, the same way Enter does in the grid.
    platform::connectGuarded(m_ui->gotowka, &QLineEdit::returnPressed, this, [this] { gotowkaKeyPress(kEnter); });
}

Ui::Tkp_f *Tkp_f::ui()
{
    // Builds the controls on first use. openVoucher can therefore fill labels before the window
    // has ever been shown; the same holds for the two line getters below.
    ensureControls();
    return m_ui.get();
}

std::array<QLabel *, 4> Tkp_f::companyLines()
{
    ensureControls();
    return {m_ui->Label3, m_ui->Label4, m_ui->Label5, m_ui->Label6};
}

std::array<QLabel *, 4> Tkp_f::payerLines()
{
    ensureControls();
    return {m_ui->Label9, m_ui->Label10, m_ui->Label11, m_ui->Label12};
}

void Tkp_f::fitAmountFont()
{
    QTableWidget *t = m_ui->tabela;
    // The count never drops below a formatted zero, so short amounts keep the size an empty column
    // would get.
    int characters = platform::formatAmount(0).size();
    for (int r = 0; r < t->rowCount(); ++r)
        characters = std::max(characters, int(cell(1, r).size()));
    // While the longest text keeps its length, typing causes no refit.
    if (characters == m_amountCharacters)
        return;
    // Set first: each setFont() below reports a changed item again.
    m_amountCharacters = characters;
    const QFont font = amountFont(t, 1, characters);
    for (int r = 0; r < t->rowCount(); ++r)
        t->item(r, 1)->setFont(font);
}

QString Tkp_f::cell(int column, int row) const
{
    // Before the controls exist it returns empty without building them, so reading never creates
    // the window's widgets.
    if (!m_ui)
        return QString();
    const QTableWidgetItem *item = m_ui->tabela->item(row, column);
    return item ? item->text() : QString();
}

void Tkp_f::setCell(int column, int row, const QString &text)
{
    ensureControls();
    QTableWidgetItem *item = m_ui->tabela->item(row, column);
    // Writing only on a real change saves a needless itemChanged and a needless refit.
    if (item->text() != text)
        item->setText(text);
}

void Tkp_f::FormCreate()
{
    using namespace wkp;
    DataRoot = cardfile::ResolveDataRoot(false);
    if (m_ui) {
        // A reopening clears the edit panel and sets black and white again. Before the first build
        // there is nothing to clear.
        for (QLineEdit *pole : {m_ui->pole1, m_ui->pole2, m_ui->pole3, m_ui->pole4})
            pole->clear();
        m_ui->k1->setChecked(true);
        m_ui->k2->setChecked(false);
    }
    if (VoucherKind == 0)
        return;

    ensureControls();
    const bool kp = VoucherKind == 1;
    m_ui->Panel1->setText(kp ? QStringLiteral("Dowód wpłaty") : QStringLiteral("Dowód wypłaty"));
    platform::setCaption(this, kp ? QStringLiteral("Dokument Kp") : QStringLiteral("Dokument Kw"));
    m_ui->Label8->setText(kp ? QStringLiteral("Od kogo") : QStringLiteral("Komu"));

    // nrkp.dat or nrkw.dat under DOKUMENTY, per kind.
    CounterPath = platform::dataPath(DataRoot, kp ? QStringLiteral("\\DOKUMENTY\\nrkp.dat")
                                                  : QStringLiteral("\\DOKUMENTY\\nrkw.dat"));
    // On first use numbering starts at 1 with no suffix, so the print button finds a record to
    // read.
    if (!platform::fileExists(CounterPath)) {
        VoucherCounter &counter = moduleState().counter;
        counter.setNumber(1);
        counter.setSuffix(QString());
        platform::SingleRecordFile::write(CounterPath, counter.record);
    }

    // Restarts the timer in case it has stopped; it normally runs from construction.
    if (!m_timer->isActive())
        m_timer->start();
    m_ui->razem->clear();
    // The date field always shows the day of opening.
    platform::showText(m_ui->data, platform::shortDateText(QDate::currentDate()));
}

void Tkp_f::Timer1Timer()
{
    if (!m_ui)
        return; // nothing to show before the first opening builds the controls
    using namespace wkp;
    // The parameter button is usable only while numerkp holds a number.
    m_ui->SpeedButton15->setEnabled(!m_ui->numerkp->text().isEmpty());
    // With neither option checked, the previous value stays.
    if (m_ui->k1->isChecked())
        ColourPrint = 0;
    else if (m_ui->k2->isChecked())
        ColourPrint = 1;

    ModuleState &h = moduleState();
    const int column = m_ui->tabela->currentColumn();
    // Leaving a cell reformats the amounts. A move to another row and column on one tick reformats
    // twice, with the same result.
    if (column != h.lastColumn) {
        Wyrownaj();
        h.lastColumn = column;
    }
    const int row = m_ui->tabela->currentRow();
    if (row != h.lastRow) {
        Wyrownaj();
        h.lastRow = row;
    }

    // The ten amounts are summed as read. For example, "12.50" and "7.5" give 20, which is shown
    // through formatAmount.
    h.total = 0;
    for (int r = 0; r < 10; ++r)
        h.total += platform::readDecimal(cell(1, r));
    const QString total = platform::formatAmount(h.total);
    if (m_ui->razem->text() != total)
        m_ui->razem->setText(total);

    // Continuing that example, a cash entry of "50,00" gives 50, so the change is 50 - 20 = 30.
    // Cash below the total gives a negative change.
    h.cash = cashValue(m_ui->gotowka->text());
    h.change = h.cash - h.total;
    // With the cash field empty, the change label keeps whatever it last showed.
    if (!m_ui->gotowka->text().isEmpty()) {
        const QString change = platform::formatAmount(h.change);
        if (m_ui->reszta->text() != change)
            m_ui->reszta->setText(change);
    }
}

void Tkp_f::Wyrownaj()
{
    // A cell under an open editor is still being typed: rewriting it would mix the formatted
    // text with the keys still to come.
    const int editedRow = m_editor && m_editedCell.column() == 1 ? m_editedCell.row() : -1;
    for (int r = 0; r < 10; ++r) {
        if (r == editedRow)
            continue;
        const double v = platform::readDecimal(cell(1, r));
        // Amounts read as zero are left as they stand, so an empty cell stays empty rather than
        // showing a formatted zero.
        if (v != 0)
            setCell(1, r, platform::formatAmount(v));
    }
}

QChar Tkp_f::tabelaKeyPress(QChar key)
{
    ensureControls();
    // Only the amount column is filtered; titles take any character.
    if (m_ui->tabela->currentColumn() == 1) {
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
        // Lets through only ASCII digits, the point, backspace and Enter. Anything else returns a
        // null QChar, which the caller drops. For example, '7' passes while 'a' or a non-ASCII
        // digit is refused.
        if (!(key.isDigit() && key.unicode() < 128) && key != QLatin1Char('.') && key != kBackspace
            && key != kEnter)
            return QChar();
    }
    // Enter is acted on here and also returned, so the caller knows it was taken.
    if (key == kEnter)
        enterInGrid();
    return key;
}

void Tkp_f::enterInGrid()
{
    // The typed value is taken into its cell first, so it is formatted whole.
    if (m_editor)
        m_delegate->finishEditing(m_editor);
    // Enter in the grid also formats the cash field, so both are tidied together.
    gotowkaKeyPress(kEnter);
    Wyrownaj();
}

void Tkp_f::clearSelectedCells()
{
    // With no selection, only the current cell is cleared. With neither, nothing happens.
    QList<QTableWidgetItem *> cells = m_ui->tabela->selectedItems();
    if (cells.isEmpty() && m_ui->tabela->currentItem())
        cells << m_ui->tabela->currentItem();
    for (QTableWidgetItem *item : cells)
        setCell(item->column(), item->row(), QString());
}

void Tkp_f::gotowkaKeyPress(QChar key)
{
    ensureControls();
    // Only Enter acts; other characters are left to the field.
    if (key == kEnter)
        gotowkaExit();
}

void Tkp_f::gotowkaExit()
{
    ensureControls();
    // Rewrites the field in the standard amount form. For example, "50,5" is read as 50.5 and
    // shown through formatAmount.
    m_ui->gotowka->setText(platform::formatAmount(cashValue(m_ui->gotowka->text())));
}

void Tkp_f::watchEditor(QWidget *editor)
{
    // Called for each new editor, so every editor's keys reach eventFilter.
    if (editor)
        editor->installEventFilter(this);
}

bool Tkp_f::eventFilter(QObject *watched, QEvent *event)
{
    // Until buildControls runs there are no watched controls to compare against.
    if (!m_ui)
        return QWidget::eventFilter(watched, event);

    if (watched == m_ui->gotowka && event->type() == QEvent::FocusOut) {
        // Switching to another window is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            platform::runGuarded([this] { gotowkaExit(); });
        // Returns false so the field still receives its focus-out.
        return false;
    }
    if (watched == m_ui->lista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            // 27 is the Esc character code listaKeyDown expects. The key is consumed, so it does
            // nothing else.
            listaKeyDown(27);
            return true;
        }
        return false;
    }
    if (watched == m_ui->lista->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        platform::runGuarded([this] { listaDblClick(); });
        return true;
    }

    // An open cell editor is a child of the grid's viewport, so this catches keys typed into the
    // editor as well as keys pressed on the table.
    const bool inGrid = watched == m_ui->tabela || watched->parent() == m_ui->tabela->viewport();
    if (inGrid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // On selected cells (no editor open) Backspace and Delete empty them.
        if (watched == m_ui->tabela && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            platform::runGuarded([this] { clearSelectedCells(); });
            return true;
        }
        QChar c;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            c = kEnter;
        else if (key->key() == Qt::Key_Backspace)
            c = kBackspace;
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            c = key->text().at(0);
        else
            return false; // moves, Tab, Esc and Delete are not characters
        QChar taken;
        platform::runGuarded([&] { taken = tabelaKeyPress(c); });
        // A refused amount character is consumed, so it never reaches the cell.
        if (taken.isNull())
            return true;
        if (taken == kEnter && watched != m_ui->tabela)
            return true; // its editor is closed: the key is used up
        // A comma in the amount column is replaced: a press carrying '.' is sent to the same
        // widget. It passes through this filter again, now unchanged, and goes on, while the comma
        // itself is swallowed.
        if (taken != c) {
            QKeyEvent replaced(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QString(taken));
            QCoreApplication::sendEvent(watched, &replaced);
            return true;
        }
        // Accepted characters, and Enter on the table itself, go on to their widget.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void Tkp_f::listaDblClick()
{
    ensureControls();
    // The selected entry: keyboard focus alone makes a row current without selecting it.
    const QList<QListWidgetItem *> selected = m_ui->lista->selectedItems();
    if (selected.isEmpty())
        return;
    // Fills the title column of the grid's current row, replacing whatever was there.
    setCell(0, m_ui->tabela->currentRow(), selected.first()->text());
    m_ui->lista->hide();
}

void Tkp_f::listaKeyDown(int key)
{
    ensureControls();
    // Other keys leave the list open.
    if (key == 27)
        m_ui->lista->hide();
}

QString Tkp_f::fixedTextsPath() const
{
    // The same relative names that SpeedButton5 hands to the text editor, here placed under
    // DataRoot.
    return platform::dataPath(wkp::DataRoot, wkp::VoucherKind == 1 ? QStringLiteral("\\DOKUMENTY\\kptresc.dat")
                                                                   : QStringLiteral("\\DOKUMENTY\\kwtresc.dat"));
}

void Tkp_f::restoreCurrentDirectory()
{
    platform::setCurrentDirectory(wkp::DataRoot);
}

void Tkp_f::SpeedButton1Click()
{
    platform::closeWindow(this);
}

void Tkp_f::SpeedButton2Click()
{
    // Started and forgotten: a missing calculator is not reported.
    platform::SystemServices::starter().start(QStringLiteral("calc.exe"));
}

void Tkp_f::SpeedButton3Click()
{
    try {
        const std::optional<QString> name =
            platform::dialogs().saveFile(documentDialog(QStringLiteral("Zapisz jako")));
        // A cancelled dialog or an empty name writes nothing.
        if (name && !name->isEmpty()) {
            wkp::VoucherDocument &document = wkp::moduleState().document;
            // Both columns of every row the record holds are copied before it is written as one
            // record.
            for (int c = 0; c < 2; ++c)
                for (int r = 0; r < wkp::VoucherDocument::kRows; ++r)
                    document.setCell(c, r, cell(c, r));
            platform::SingleRecordFile::write(*name, document.record);
        }
    } catch (...) {
        // The current directory is set back to DataRoot whether the save finishes or throws.
        restoreCurrentDirectory();
        throw;
    }
    restoreCurrentDirectory();
}

void Tkp_f::SpeedButton4Click()
{
    try {
        const std::optional<QString> name = platform::dialogs().openFile(documentDialog(QStringLiteral("Otwórz")));
        // The dialog lets names of missing files through, so existence is checked here; a missing
        // file reads nothing.
        if (name && !name->isEmpty() && platform::fileExists(*name)) {
            wkp::VoucherDocument &document = wkp::moduleState().document;
            // Read in place, then every cell is replaced, empty ones included.
            platform::SingleRecordFile::read(*name, document.record);
            for (int c = 0; c < 2; ++c)
                for (int r = 0; r < wkp::VoucherDocument::kRows; ++r)
                    setCell(c, r, document.cell(c, r));
        }
    } catch (...) {
        restoreCurrentDirectory();
        throw;
    }
    restoreCurrentDirectory();
}

void Tkp_f::SpeedButton5Click()
{
    // Points the shared text editor at the fixed-text file of the current kind, the one
    // SpeedButton6 later lists.
    logowania::EditorFileName = wkp::VoucherKind == 1 ? QStringLiteral("\\DOKUMENTY\\kptresc.dat")
                                                      : QStringLiteral("\\DOKUMENTY\\kwtresc.dat");
    logowania::EditorCaption = QStringLiteral("Edytor stałej treści");
    logowania::EditorMode = 2;
    // Opens only when that window exists; the settings above are set either way.
    if (logowania_f)
        platform::openWindow(logowania_f, [] { logowania_f->FormCreate(); });
}

void Tkp_f::SpeedButton6Click()
{
    const QString path = fixedTextsPath();
    // No list is shown until a fixed-text file exists.
    if (!platform::fileExists(path))
        return;
    QListWidget *lista = m_ui->lista;
    const QRect grid = m_ui->tabela->geometry();
    // Placed just inside the grid's top-left corner, over the rows.
    lista->setGeometry(grid.x() + 2, grid.y() + 2, 505, 97);
    lista->show();
    lista->raise();
    // Refilled from the file on each opening, one entry per line.
    lista->clear();
    lista->addItems(platform::readTextLines(path));
}

void Tkp_f::SpeedButton7Click()
{
    openLineEditor(1, companyLines(), QStringLiteral("Kto"));
}

void Tkp_f::SpeedButton8Click()
{
    openLineEditor(2, payerLines(), QStringLiteral("Komu/Od kogo"));
}

// The edit panel over the issuer's or the payer's four lines, filled with them.
void Tkp_f::openLineEditor(int target, const std::array<QLabel *, 4> &labels, const QString &caption)
{
    wkp::EditTarget = target;
    const std::array<QLineEdit *, 4> edits{m_ui->pole1, m_ui->pole2, m_ui->pole3, m_ui->pole4};
    // The panel's four fields start from the labels' current texts.
    for (std::size_t k = 0; k < edits.size(); ++k)
        platform::showText(edits[k], labels[k]->text());
    m_ui->Label21->setText(caption);
    m_ui->Panel2->setGeometry(96, 56, 413, 273);
    m_ui->Panel2->show();
    m_ui->Panel2->raise();
}

void Tkp_f::SpeedButton9Click()
{
    // Starts null, so a target other than 1 or 2 writes nothing and only closes the panel.
    std::array<QLabel *, 4> labels{};
    if (wkp::EditTarget == 1)
        labels = companyLines();
    else if (wkp::EditTarget == 2)
        labels = payerLines();
    if (labels[0]) {
        labels[0]->setText(m_ui->pole1->text());
        labels[1]->setText(m_ui->pole2->text());
        labels[2]->setText(m_ui->pole3->text());
        labels[3]->setText(m_ui->pole4->text());
    }
    m_ui->Panel2->hide();
}

void Tkp_f::SpeedButton10Click()
{
    m_ui->Panel2->hide();
}

void Tkp_f::SpeedButton11Click()
{
    m_ui->Panel3->setGeometry(8, 8, 613, 293);
    m_ui->Panel3->show();
    m_ui->Panel3->raise();
}

void Tkp_f::SpeedButton12Click()
{
    m_ui->Panel3->hide();
}

void Tkp_f::SpeedButton13Click()
{
    using namespace wkp;
    // Cancelling the print dialog uses up no number.
    if (!platform::dialogs().printDialog(platform::printer()))
        return;

    // The number is taken before anything is printed: a failed print has still used it.
    VoucherCounter &counter = moduleState().counter;
    platform::SingleRecordFile::read(CounterPath, counter.record);
    // The stored number and suffix are shown first. The suffix then saved is whatever the field
    // holds after that.
    platform::showText(m_ui->numerkp, QString::number(counter.number()));
    platform::showText(m_ui->rozszerzeniekp, counter.suffix());
    counter.setSuffix(m_ui->rozszerzeniekp->text());
    // The next number is the shown one plus one, added in unsigned arithmetic so the largest value
    // wraps instead of overflowing a signed int. For example, a stored 41 prints as 41 and leaves
    // 42 in the file.
    counter.setNumber(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(platform::readInteger(m_ui->numerkp->text())) + 1u));
    platform::SingleRecordFile::write(CounterPath, counter.record);

    // Loads the print fonts before the current font name and size are read into the page.
    Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));

    // The page carries only the window's texts as they are shown.
    VoucherPage page;
    page.kind = VoucherKind;
    page.colour = ColourPrint == 1;
    page.number = m_ui->numerkp->text();
    page.suffix = m_ui->rozszerzeniekp->text();
    page.date = m_ui->data->text();
    const auto company = companyLines();
    const auto payer = payerLines();
    for (std::size_t k = 0; k < 4; ++k) {
        page.company[k] = company[k]->text();
        page.payer[k] = payer[k]->text();
    }
    for (int r = 0; r < 10; ++r) {
        page.titles[std::size_t(r)] = cell(0, r);
        page.amounts[std::size_t(r)] = cell(1, r);
    }
    // The total is printed as the timer last formatted it, not summed again here.
    page.total = m_ui->razem->text();
    page.fontName = czcionki::CurrentFontName();
    page.fontSize = czcionki::CurrentFontSize();
    printVoucher(page);
}

void Tkp_f::SpeedButton14Click()
{
    // Empties all twenty cells. The amount changes refit the font through itemChanged.
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 10; ++r)
            setCell(c, r, QString());
}

void Tkp_f::SpeedButton15Click()
{
    // Shows only a message; nothing is saved.
    platform::dialogs().information(
        QStringLiteral("Nie masz uprawnień do tej operacji. Jest ona dostępna jedynie z poziomu Szefa."));
}

// Fills the payer from the given name and address, and the issuer from the company record, then
// opens the window through FormCreate.
void openVoucher(int kind, const QString &imie, const QString &nazwisko, const QString &ulica,
                 const QString &miejscowosc)
{
    wkp::VoucherKind = static_cast<std::uint8_t>(kind);
    const auto payer = kp_f->payerLines();
    // The first and last names are joined by one space on the first line. The fourth line is
    // cleared, so no earlier payer's text is left behind.
    payer[0]->setText(imie + QLatin1Char(' ') + nazwisko);
    payer[1]->setText(ulica);
    payer[2]->setText(miejscowosc);
    payer[3]->clear();
    const cardfile::CompanyData &data = cardfile::companyData().data;
    const auto company = kp_f->companyLines();
    for (int k = 0; k < 4; ++k)
        company[std::size_t(k)]->setText(data.line(k));
    platform::openWindow(kp_f, [] { kp_f->FormCreate(); });
}
