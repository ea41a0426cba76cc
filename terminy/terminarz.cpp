#include "terminy/terminarz.h"

#include "ui_terminarz_f.h"

#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/printer/canvasfont.h"
#include "platform/printer/currentprinter.h"
#include "platform/text/datetimetext.h"
#include "platform/ui/caption.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontchoicedialog.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/interfacefont.h"
#include "platform/ui/windows.h"
#include "platform/ui/writethroughdelegate.h"
#include "print/czcionki.h"
#include "terminy/dayprintout.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTime>

using platform::connectGuarded;

Tterminarz_f *terminarz_f = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

// Cells take the text at every change in their editor, as the grid's own editor does, so
// "Zapisz" and "Drukuj" (buttons that take no focus) see what the open cell shows, typed or
// set through accessibility.
class LiveEditDelegate : public platform::WriteThroughDelegate
{
public:
    using platform::WriteThroughDelegate::WriteThroughDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // Into the cell itself, not through the view's commit: that one needs the editor
            // registered, which it is not yet while the editor is being filled.
            const QPersistentModelIndex cell(index);
            QObject::connect(line, &QLineEdit::textChanged, line, [cell](const QString &text) {
                if (cell.isValid())
                    const_cast<QAbstractItemModel *>(cell.model())->setData(cell, text, Qt::EditRole);
            });
        }
        return editor;
    }
protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Qt ends an edit on Return only once the event loop turns; a key that comes with it
        // (Down, Tab) ends the edit first, and the late end then finds an editor the grid no
        // longer has. End it at once.
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

Tterminarz_f::Tterminarz_f(QStringList arguments, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::Tterminarz_f>()), m_arguments(std::move(arguments)),
      m_today([] { return QDate::currentDate(); })
{
    m_ui->setupUi(this);
    // Minimise and maximise only: no system menu and no close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    platform::leaveOnCloseRequest(this, [this] { SpeedButton1Click(); });
    platform::setFixedClientSize(this, 1002, 676);
    m_ui->MonthCalendar1->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    for (QWidget *label : {m_ui->Label2, m_ui->Label3, m_ui->Label4})
        setTextColour(label, kNavy);
    platform::showDisabledTextReadable(m_ui->Memo1);
    buildGrid();
    setGlyphs();
    connectHandlers();
    Timer1.setInterval(100);
    Timer1.start();
}

Tterminarz_f::~Tterminarz_f() = default;

void Tterminarz_f::buildGrid()
{
    QTableWidget *grid = m_ui->terminy;
    grid->setItemDelegate(new LiveEditDelegate(grid));
    // Row 0 is the header, so the titles stay in view while the slots scroll.
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->resizeSection(0, 52);
    header->resizeSection(1, 657);
    QHeaderView *rows = grid->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(16);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    grid->setHorizontalHeaderItem(0, new QTableWidgetItem);
    grid->setHorizontalHeaderItem(1, new QTableWidgetItem);
    const QBrush fixed = palette().button();
    for (int row = 0; row < terminy::kSlotCount; ++row) {
        auto *slot = new QTableWidgetItem;
        slot->setFlags(Qt::ItemIsEnabled);
        slot->setBackground(fixed);
        grid->setItem(row, 0, slot);
        grid->setItem(row, 1, new QTableWidgetItem);
    }
}

void Tterminarz_f::setGlyphs()
{
    platform::setButtonIcon(m_ui->SpeedButton3, "document-print", 22);
    platform::setButtonIcon(m_ui->SpeedButton2, "document-save", 22);
    platform::setButtonIcon(m_ui->SpeedButton1, "window-close", 22);
    platform::setButtonIcon(m_ui->SpeedButton4, "preferences-desktop-font", 22);
}

void Tterminarz_f::connectHandlers()
{
    auto *u = m_ui.get();
    connectGuarded(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connectGuarded(u->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // A screen reader's "press" clicks a tool button inside its own call, which answers only
    // when the click's handler returns: the handlers that show a box run once the call is done.
    connectGuarded(u->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); },
                   Qt::QueuedConnection);
    connectGuarded(u->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); },
                   Qt::QueuedConnection);
    connectGuarded(u->SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); },
                   Qt::QueuedConnection);
    // A mouse click on a day, or Enter on the keyboard's day.
    connectGuarded(u->MonthCalendar1, &QCalendarWidget::clicked, this, [this] { MonthCalendar1Click(); });
    connectGuarded(u->MonthCalendar1, &QCalendarWidget::activated, this, [this] { MonthCalendar1Click(); });
}

QString Tterminarz_f::cell(int column, int row) const
{
    const QTableWidgetItem *item = row == 0 ? m_ui->terminy->horizontalHeaderItem(column)
                                            : m_ui->terminy->item(row - 1, column);
    return item ? item->text() : QString();
}

void Tterminarz_f::setCell(int column, int row, const QString &text)
{
    QTableWidgetItem *item = row == 0 ? m_ui->terminy->horizontalHeaderItem(column)
                                      : m_ui->terminy->item(row - 1, column);
    if (item)
        item->setText(text);
}

QStringList Tterminarz_f::column(int column) const
{
    QStringList texts;
    texts.reserve(terminy::kSlotCount);
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        texts << cell(column, row);
    return texts;
}

void Tterminarz_f::applyGridFont()
{
    const FontSettings &settings = czcionki::CurrentSettings();
    QTableWidget *grid = m_ui->terminy;
    QFont font = grid->font();
    if (!settings.Name().isEmpty())
        font.setFamily(settings.Name());
    // Size 0 is the default height of a font, as on the printer canvas.
    const std::int32_t size = czcionki::usableFontSize(settings.Size());
    font.setPointSize(size > 0 ? size : platform::CanvasFont::defaultPoints);
    const int style = settings.Style();
    font.setBold(style & platform::StyleBold);
    font.setItalic(style & platform::StyleItalic);
    font.setUnderline(style & platform::StyleUnderline);
    font.setStrikeOut(style & platform::StyleStrikeOut);
    grid->setFont(font);
    QPalette palette = grid->palette();
    const QColor colour = platform::colorFromValue(settings.Color());
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    grid->setPalette(palette);
}

void Tterminarz_f::splitDayDate()
{
    m_year = quint16(m_dayDate.year());
    m_month = quint16(m_dayDate.month());
    m_day = quint16(m_dayDate.day());
}

void Tterminarz_f::FormCreate()
{
    m_plannerTitle = m_arguments.value(1);
    m_dataDirectory = platform::currentDirectory();
    // A file step that fails is shown as the error and the start goes on: the titles, slot
    // labels and caption below must be set, since "Zapisz" writes the labels into every day.
    platform::runGuarded([this] {
        Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));
        applyGridFont();
    });
    m_ui->Label1->clear();
    m_dayDate = m_today();
    splitDayDate();
    m_ui->MonthCalendar1->setSelectedDate(m_dayDate);
    m_dateText = terminy::dayDateText(m_dayDate);
    m_gridDay = GridDay::NoneLoaded;
    setWeekdayLabels();
    platform::runGuarded([this] { loadDay(); });
    setCell(0, 0, QStringLiteral("Godziny"));
    setCell(1, 0, QStringLiteral("Zaplanowane zadania"));
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        setCell(0, row, terminy::slotLabel(row));
    platform::setCaption(this, m_plannerTitle + QLatin1Char(' ') + m_dateText);
}

void Tterminarz_f::setWeekdayLabels()
{
    m_nameDayTable.Fill();
    m_ui->Label3->setText(m_nameDayTable.entry(m_month, m_day));
    const int weekday = terminy::weekdayNumber(m_dayDate);
    if (weekday == 7)
        setTextColour(m_ui->Label2, QColor(0, 0, 255));
    else if (weekday == 1)
        setTextColour(m_ui->Label2, QColor(255, 0, 0));
    m_ui->Label2->setText(terminy::weekdayName(weekday));
}

void Tterminarz_f::loadDay()
{
    m_taskCount = 0;
    terminy::openDayFile(terminy::dayFilePath(m_dataDirectory, m_dateText), m_dayBuffer);
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        setCell(1, row, m_dayBuffer.Task(row));
    m_gridDay = GridDay::Loaded;
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        if (!cell(1, row).isEmpty())
            ++m_taskCount;
    m_ui->Label1->setText(terminy::countLine(m_dateText, m_taskCount));
}

void Tterminarz_f::MonthCalendar1Click()
{
    m_dayDate = m_ui->MonthCalendar1->selectedDate();
    splitDayDate();
    // The same name as at start: one file per day whatever the locale writes.
    m_dateText = terminy::dayDateText(m_dayDate);
    m_gridDay = GridDay::AnotherDay;
    platform::setCaption(this, m_plannerTitle + QLatin1Char(' ') + m_dateText);
    m_dayBuffer.record.fill('\0');
    loadDay();
}

void Tterminarz_f::SpeedButton2Click()
{
    // After a failed click the grid holds another day's tasks; they must not land in this file.
    if (m_gridDay == GridDay::AnotherDay) {
        platform::dialogs().information(QStringLiteral("Zadania na ") + m_dateText
                                        + QStringLiteral(" nie zostały wczytane, więc nie mogą być zapisane."));
        return;
    }
    const QString path = terminy::dayFilePath(m_dataDirectory, m_dateText);
    // After a failed start the grid holds only what was typed for this day; the file that
    // would not load is replaced only when the user says so.
    if (m_gridDay == GridDay::NoneLoaded && platform::fileExists(path)
        && !platform::dialogs().question(QStringLiteral("Plik zadań na ") + m_dateText
                                         + QStringLiteral(" nie został wczytany. Zastąpić go ?")))
        return;
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        m_dayBuffer.setSlotTime(row, cell(0, row));
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        m_dayBuffer.setTask(row, cell(1, row));
    platform::SingleRecordFile::write(path, m_dayBuffer.record);
    // The file now holds what the grid shows.
    m_gridDay = GridDay::Loaded;
    platform::dialogs().information(QStringLiteral("Zadania zapisane."));
}

void Tterminarz_f::SpeedButton3Click()
{
    // After a failed click the page would carry this day's heading over another day's tasks.
    if (m_gridDay == GridDay::AnotherDay) {
        platform::dialogs().information(QStringLiteral("Zadania na ") + m_dateText
                                        + QStringLiteral(" nie zostały wczytane, więc nie mogą być wydrukowane."));
        return;
    }
    if (!platform::dialogs().printDialog(platform::printer()))
        return;
    Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));
    terminy::printDay(windowTitle(), column(0), column(1));
}

void Tterminarz_f::SpeedButton4Click()
{
    font_f->ZapiszFonty(QString::fromLatin1(czcionki::kFileName));
    applyGridFont();
}

void Tterminarz_f::Timer1Timer()
{
    m_ui->Label4->setText(platform::longTimeText(QTime::currentTime()));
}

void Tterminarz_f::Wygaszaj()
{
    platform::fadeOut(this);
}

void Tterminarz_f::SpeedButton1Click()
{
    Wygaszaj();
    platform::closeWindow(this);
}
