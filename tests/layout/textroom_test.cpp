// Every window of the four programs, with the texts they are given and the records' fields at
// their capacities: no label, button, check box, radio button, notice or figure in a grid
// needs more room than its control has. Edits are left out: they scroll.

#include "cardfile/contacts/cardfile_f.h"
#include "cardfile/company/firma.h"
#include "cardfile/company/form3.h"
#include "cardfile/envelopes/koperta.h"
#include "cardfile/vouchers/logowania.h"
#include "cardfile/admin/modul_hist.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "cardfile/vouchers/wkp.h"
#include "companions/newsboard/internet.h"
#include "companions/uwaga/uwaga.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/system/fakedownloader.h"
#include "platform/system/forcedonlinetest.h"
#include "platform/system/recordingaddressopener.h"
#include "platform/system/recordingprogramstarter.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"
#include "platform/text/cp1250.h"
#include "platform/ui/fontchoicedialog.h"
#include "platform/ui/guard.h"
#include "platform/ui/scripteddialogs.h"
#include "print/czcionki.h"
#include "terminy/imieniny.h"
#include "terminy/terminarz.h"
#include "tests/support/datafolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A capital of about the mean width of Polish capitals in the interface face (6.1 pixels, the
// mean is 6.4). Lines of "W", the widest (9.9), fit no window at their fields' capacities.
const QString kWide = QStringLiteral("Ż");
QByteArray wideBytes(int count)
{
    return platform::toCp1250(kWide.repeated(count));
}

// What a text needs and what its control gives it, as "window/control" lines.
class Room
{
public:
    QStringList faults;

    // Every visible control of the window.
    void check(QWidget *window, const QString &name)
    {
        settle(window);
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(window))
                continue;
            const QString where = name + QLatin1Char('/') + w->objectName();
            if (auto *label = qobject_cast<QLabel *>(w))
                checkLabel(label, where);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                checkButton(button, where);
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                checkGroup(group, where);
            else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
                checkNotice(plain, plain->document(), plain->viewport(), where);
            else if (auto *rich = qobject_cast<QTextEdit *>(w))
                checkNotice(rich, rich->document(), rich->viewport(), where);
        }
    }

    // The texts of one column of a grid, in each cell's own font, against the cell's text rect.
    void checkColumn(QTableWidget *grid, int column, const QString &where)
    {
        settle(grid->window());
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QTableWidgetItem *item = grid->item(row, column);
            if (!item || item->text().isEmpty())
                continue;
            QStyleOptionViewItem option;
            option.initFrom(grid->viewport());
            option.rect = grid->visualItemRect(item);
            option.font = item->font();
            option.fontMetrics = QFontMetrics(option.font);
            option.text = item->text();
            option.features = QStyleOptionViewItem::HasDisplay;
            option.displayAlignment = Qt::Alignment(item->textAlignment());
            const QRect text = grid->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, grid);
            const int need = option.fontMetrics.horizontalAdvance(item->text());
            if (need > text.width())
                fault(QStringLiteral("%1[%2,%3]").arg(where).arg(column).arg(row), item->text(),
                      QSize(need, option.fontMetrics.height()), text.size());
        }
    }

    // The column titles of a grid against their sections.
    void checkHeader(QTableWidget *grid, const QString &where)
    {
        settle(grid->window());
        QHeaderView *header = grid->horizontalHeader();
        if (!header->isVisible())
            return;
        for (int section = 0; section < header->count(); ++section) {
            const QTableWidgetItem *item = grid->horizontalHeaderItem(section);
            if (!item || item->text().isEmpty())
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, header->sectionSize(section), header->height());
            option.section = section;
            option.text = item->text();
            option.textAlignment = header->defaultAlignment();
            const QFontMetrics fm(header->font());
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
            const QSize need(fm.horizontalAdvance(item->text()) + 2 * margin, fm.height());
            if (need.width() > option.rect.width() || need.height() > option.rect.height())
                fault(QStringLiteral("%1[header %2]").arg(where).arg(section), item->text(), need, option.rect.size());
        }
    }

private:
    static void settle(QWidget *window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        window->ensurePolished();
    }

    void fault(const QString &where, const QString &text, QSize need, QSize have)
    {
        faults << QStringLiteral("%1: \"%2\" needs %3x%4, has %5x%6")
                      .arg(where, QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")))
                      .arg(need.width()).arg(need.height()).arg(have.width()).arg(have.height());
    }

    // The room QLabel lays its text out in: inside the frame and margin, less the indent on
    // the sides the text is aligned to.
    static QRect labelRoom(const QLabel *label)
    {
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                    -label->margin());
        int indent = label->indent();
        if (indent < 0)
            indent = label->frameWidth() > 0 ? QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (a & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (a & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (a & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
        return room;
    }

    void checkLabel(const QLabel *label, const QString &where)
    {
        const QString text = label->text();
        if (text.isEmpty() || !label->pixmap().isNull())
            return;
        const QRect room = labelRoom(label);
        const QFontMetrics fm(label->font());
        // Measured from the top: a centred box of odd height would round a row up.
        int flags = int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        const int tall = 1 << 20;
        // As written: each line on a line of its own.
        const QRect written = fm.boundingRect(QRect(0, 0, tall, tall), flags, text);
        if (!label->wordWrap()) {
            if (written.width() > room.width() || written.height() > room.height())
                fault(where, text, written.size(), room.size());
            return;
        }
        const QRect wrapped = fm.boundingRect(QRect(0, 0, room.width(), tall), flags | Qt::TextWordWrap, text);
        // A text written in lines wraps inside none of them; a paragraph may wrap anywhere.
        const bool writtenInLines = text.contains(QLatin1Char('\n'));
        if (writtenInLines && written.width() > room.width())
            fault(where, text, written.size(), room.size());
        else if (wrapped.height() > room.height() || wrapped.width() > room.width())
            fault(where, text, wrapped.size(), room.size());
    }

    // A button's caption needs the width the button asks for (caption, picture, margins) and
    // the height of its row of text; a picture under the caption adds its own height.
    void checkButton(const QAbstractButton *button, const QString &where)
    {
        if (button->text().isEmpty())
            return;
        const QFontMetrics fm(button->font());
        int height = fm.height() + 2;
        const auto *tool = qobject_cast<const QToolButton *>(button);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !tool->icon().isNull())
            height += tool->iconSize().height();
        const QSize need(button->sizeHint().width(), height);
        if (need.width() > button->width() || need.height() > button->height())
            fault(where, button->text(), need, button->size());
    }

    void checkGroup(const QGroupBox *group, const QString &where)
    {
        if (group->title().isEmpty())
            return;
        const QSize need = group->minimumSizeHint();
        if (need.width() > group->width())
            fault(where, group->title(), need, group->size());
    }

    // A read-only or disabled memo shows a notice: its lines, as written, fit its view
    // without wrapping and without scrolling. A memo the user types into scrolls.
    void checkNotice(QWidget *memo, QTextDocument *document, QWidget *view, const QString &where)
    {
        const auto *plain = qobject_cast<QPlainTextEdit *>(memo);
        const auto *rich = qobject_cast<QTextEdit *>(memo);
        const bool readOnly = plain ? plain->isReadOnly() : rich->isReadOnly();
        if (memo->isEnabled() && !readOnly)
            return;
        if (document->isEmpty())
            return;
        QAbstractTextDocumentLayout *layout = document->documentLayout();
        const QFontMetrics fm(document->defaultFont());
        qreal height = 2 * document->documentMargin();
        qreal widest = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QRectF box = layout->blockBoundingRect(block);
            height += box.height();
            const QTextLayout *lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i)
                widest = std::max(widest, lines->lineAt(i).naturalTextWidth());
            if (lines->lineCount() > 1) {
                const QString line = block.text();
                fault(where + QStringLiteral(" line %1").arg(block.blockNumber() + 1), line,
                      QSize(fm.horizontalAdvance(line), fm.height()),
                      QSize(int(lines->lineAt(0).width()), view->height()));
            }
        }
        const QSize need(int(std::ceil(widest + 2 * document->documentMargin())), int(std::ceil(height)));
        if (need.height() > view->height() || need.width() > view->width())
            fault(where, document->toPlainText().left(60), need, view->size());
    }
};

// Runs a handler as a click does; a failure shows as the error box it would raise.
template<typename F>
void click(F handler)
{
    platform::runGuarded(handler);
}

// A fresh data folder, named so that the history window shows the data root at the 31
// characters it shortens it to, and filled with records whose texts are at their capacities.
class TextRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = QDir(temp.path()).filePath(kWide.repeated(40));
        for (const char *sub : {"Admini", "NOTATKI", "LOGO", "FONT", "DOKUMENTY", "Koperty", "TERMINARZ", "Uwaga"})
            QDir().mkpath(QDir(folder).filePath(QLatin1String(sub)));
        before = platform::currentDirectory();
        platform::setCurrentDirectory(folder);
        auto d = std::make_unique<platform::ScriptedDialogs>();
        script = d.get();
        platform::setDialogs(std::move(d));
        platform::SystemServices::setStarter(&starter);
        platform::SystemServices::setOpener(&opener);
        platform::SystemServices::setDownloader(&downloader);
        platform::SystemServices::setOnlineTest(&online);
        // An end of the process shows as the error box of the handler that asked for it.
        platform::setEndProcessHandler([](int code) { throw std::runtime_error("ended with " + std::to_string(code)); });
        czcionki::resetState();
    }
    void TearDown() override
    {
        platform::setEndProcessHandler({});
        platform::SystemServices::setStarter(nullptr);
        platform::SystemServices::setOpener(nullptr);
        platform::SystemServices::setDownloader(nullptr);
        platform::SystemServices::setOnlineTest(nullptr);
        platform::setDialogs(nullptr);
        platform::setCurrentDirectory(before);
    }

    void put(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(QDir(folder).filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
        f.write(bytes);
    }

    // The records the windows show, every text at its capacity.
    void fillRecords() const
    {
        QByteArray company;
        for (int line = 0; line < 6; ++line)
            company += counted(wideBytes(50), 50);
        put(QStringLiteral("Admini/firma.dat"), company);
        put(QStringLiteral("Admini/historia.dat"),
            counted(wideBytes(15), 15) + counted(wideBytes(15), 15) + counted(wideBytes(15), 15)
                + QByteArray(31, '\0'));
        put(QStringLiteral("Admini/wer.dat"), counted(wideBytes(10), 10));

        // One contact whose fields are all full: list text, identifier, the ten card fields.
        const int capacities[] = {200, 10, 30, 30, 50, 50, 30, 30, 30, 50, 50, 50, 250};
        QByteArray store;
        for (int capacity : capacities) {
            QByteArray array = counted(capacity == 10 ? QByteArray("000") : wideBytes(capacity), capacity);
            array += QByteArray(500 * (capacity + 1), '\0');
            store += array;
        }
        put(QStringLiteral("NOTATKI/Velmar_nazwy_tematow.dat"), store);
        put(QStringLiteral("NOTATKI/Velmar_id_tematow.dat"), int32le(1));
        QFile clouds(QStringLiteral(SKELETON_DIR "/LOGO/Chmury.jpg"));
        ASSERT_TRUE(clouds.open(QIODevice::ReadOnly));
        put(QStringLiteral("LOGO/Chmury.jpg"), clouds.readAll());

        // Envelope defaults: the size texts the size label repeats, at their capacity of 5.
        QByteArray layout = counted({}, 80).repeated(4);
        for (int i = 0; i < 9; ++i)
            layout += counted(wideBytes(5), 5);
        layout += counted(wideBytes(50), 50) + counted(wideBytes(50), 50);
        put(QStringLiteral("Admini/dane_kop_1.dat"), layout);
    }

    // The contact book, created as its program block creates it, its main window shown.
    static void startContactBook()
    {
        cardfile_f = new Tcardfile_f;
        click([] { cardfile_f->FormCreate(); });
        form3 = new Tform3;
        firma_f = new Tfirma_f;
        click([] { firma_f->FormCreate(); });
        logowania_f = new Tlogowania_f;
        click([] { logowania_f->FormCreate(); });
        histo_f = new Thisto_f;
        click([] { histo_f->FormCreate(); });
        font_f = new Tfont_f;
        kp_f = new Tkp_f;
        click([] { kp_f->FormCreate(); });
        koperta_f = new Tkoperta_f;
        click([] { koperta_f->FormCreate(); });
        narzedzia_f = new Tnarzedzia_f;
        click([] { narzedzia_f->FormCreate(); });
        cardfile_f->show();
    }
    static void endContactBook()
    {
        for (QWidget *w : std::initializer_list<QWidget *>{narzedzia_f, koperta_f, kp_f, histo_f, logowania_f,
                                                           font_f, firma_f, form3, cardfile_f})
            delete w;
        narzedzia_f = nullptr;
        koperta_f = nullptr;
        kp_f = nullptr;
        histo_f = nullptr;
        logowania_f = nullptr;
        font_f = nullptr;
        firma_f = nullptr;
        form3 = nullptr;
        cardfile_f = nullptr;
    }

    QTemporaryDir temp;
    QString folder;
    QString before;
    platform::ScriptedDialogs *script = nullptr;
    platform::RecordingProgramStarter starter;
    platform::RecordingAddressOpener opener;
    platform::FakeDownloader downloader;
    platform::ForcedOnlineTest online{true};
};


// The planner's start day: the one with the longest name days.
QDate longestNameDay()
{
    terminy::NameDayTable table;
    table.Fill();
    QDate best(2024, 1, 1);
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        if (table.entry(d.month(), d.day()).size() > table.entry(best.month(), best.day()).size())
            best = d;
    }
    return best;
}

} // namespace

TEST_F(TextRoomTest, EveryTextOfEveryWindowHasRoomForItself)
{
    // The faces the forms were laid out for, from the real font files.
    ASSERT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "Tahoma")
        << "the interface face did not resolve; is fonts-wine installed?";
    fillRecords();
    Room room;

    startContactBook();
    auto *contacts = cardfile_f->findChild<QListWidget *>(QStringLiteral("listazadan"));
    ASSERT_EQ(contacts->count(), 1);
    contacts->setCurrentRow(0);
    click([] { cardfile_f->listazadanClick(); });
    room.check(cardfile_f, QStringLiteral("cardfile"));
    click([] { cardfile_f->SpeedButton6Click(); });
    room.check(cardfile_f, QStringLiteral("cardfile help"));
    click([] { cardfile_f->SpeedButton7Click(); });

    click([] { cardfile_f->SpeedButton14Click(); });
    room.check(firma_f, QStringLiteral("firma"));
    click([] { cardfile_f->Label2Click(); });
    room.check(form3, QStringLiteral("form3"));
    click([] { cardfile_f->SpeedButton23Click(); });
    room.check(histo_f, QStringLiteral("histo"));
    click([] { cardfile_f->SpeedButton32Click(); });
    room.check(narzedzia_f, QStringLiteral("narzedzia"));

    for (const auto opener : {&Tcardfile_f::SpeedButton24Click, &Tcardfile_f::SpeedButton25Click}) {
        click([opener] { (cardfile_f->*opener)(); });
        const QString name = kp_f->windowTitle();
        auto *grid = kp_f->findChild<QTableWidget *>(QStringLiteral("tabela"));
        for (int row = 0; row < grid->rowCount(); ++row)
            kp_f->setCell(1, row, QStringLiteral("1999999999.99"));
        room.check(kp_f, name);
        room.checkColumn(grid, 1, name + QStringLiteral("/tabela"));
        click([] { kp_f->SpeedButton8Click(); });
        room.check(kp_f, name + QStringLiteral(" payer"));
        click([] { kp_f->SpeedButton7Click(); });
        room.check(kp_f, name + QStringLiteral(" issuer"));
        click([] { kp_f->SpeedButton10Click(); });
        click([] { kp_f->SpeedButton11Click(); });
        room.check(kp_f, name + QStringLiteral(" help"));
        click([] { kp_f->SpeedButton12Click(); });
    }
    click([] { kp_f->SpeedButton5Click(); });
    room.check(logowania_f, QStringLiteral("logowania"));

    click([] { cardfile_f->SpeedButton10Click(); });
    for (const char *size : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}) {
        koperta_f->findChild<QRadioButton *>(QLatin1String(size))->click();
        room.check(koperta_f, QStringLiteral("koperta ") + QLatin1String(size));
    }
    koperta_f->findChild<QToolButton *>(QStringLiteral("SpeedButton9"))->click();
    room.check(koperta_f, QStringLiteral("koperta help"));

    // The font dialog the contact book and the planner share.
    {
        platform::FontChoice choice;
        choice.name = QStringLiteral("Tahoma");
        choice.size = 8;
        platform::FontChoiceDialog dialog(choice);
        dialog.show();
        room.check(&dialog, QStringLiteral("font dialog"));
    }

    endContactBook();

    // The planner, started on the day with the longest name days.
    {
        Tterminarz_f planner({QStringLiteral("terminy"), QStringLiteral("Fenwary")});
        const QDate day = longestNameDay();
        planner.setToday([day] { return day; });
        click([&] { planner.FormCreate(); });
        planner.show();
        room.check(&planner, QStringLiteral("terminy"));
        auto *grid = planner.findChild<QTableWidget *>(QStringLiteral("terminy"));
        room.checkColumn(grid, 0, QStringLiteral("terminy/terminy"));
        room.checkHeader(grid, QStringLiteral("terminy/terminy"));
    }

    // newsboard with the maker's card, its description the maker's address block.
    {
        const QString server = QStringLiteral("http://") + platform::downloadServer();
        const QString address = QStringList{platform::makerCopyright(), platform::makerTown(),
                                            platform::makerStreet(),
                                            QStringLiteral("tel ") + platform::makerPhone()}
                                    .join(QStringLiteral("\r\n"));
        downloader.serve(server + QStringLiteral("/Tamrik/foto.jpg"), platform::makerPhotograph());
        downloader.serve(server + QStringLiteral("/Tamrik/velmar.txt"), "http://www.example.pl/\r\nmailto:a@example.pl\r\n");
        downloader.serve(server + QStringLiteral("/Tamrik/opis_firmy.txt"), platform::toCp1250(address));
        Tinternet_f news;
        news.arguments = {QStringLiteral("newsboard"), QStringLiteral("k")};
        click([&] { news.FormCreate(); });
        news.show();
        room.check(&news, QStringLiteral("newsboard"));
    }

    // uwaga with a tip as long as its memo holds.
    {
        put(QStringLiteral("Uwaga/uwaga.dat"), platform::toCp1250(QStringLiteral("Czy wiesz, że kontakty można drukować?")));
        Tuwaga_f tip;
        click([&] { tip.FormCreate(); });
        tip.show();
        room.check(&tip, QStringLiteral("uwaga"));
        tip.hide();
    }

    EXPECT_TRUE(script->shown().empty()) << script->shown().front().text.toStdString();
    EXPECT_TRUE(room.faults.isEmpty()) << room.faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Pixels of a rendered text darker than halfway between the window's text colour and the
// grey the style gives disabled text.
int darkPixels(QWidget *textArea, QPalette::ColorRole role)
{
    const QImage image = textArea->grab(textArea->contentsRect()).toImage();
    const int text = qGray(QApplication::palette().color(QPalette::Active, role).rgb());
    const int grey = qGray(QApplication::palette().color(QPalette::Disabled, role).rgb());
    const int halfway = (text + grey) / 2;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < halfway ? 1 : 0;
    return dark;
}

// The widgets Tab and Shift+Tab reach from the window's first, each until it comes round
// again (a grid that keeps Tab for its cells ends a round early).
QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> seen;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->setFocus(Qt::TabFocusReason);
        QList<QWidget *> round;
        for (int i = 0; i < 200; ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || round.contains(focus))
                break;
            round << focus;
            QTest::keyClick(focus, key);
        }
        seen += round;
    }
    return seen;
}

} // namespace

// Help and instruction texts stay disabled, so Tab passes them by, and read in the window's
// text colour rather than the disabled grey.
TEST_F(TextRoomTest, DisabledHelpTextsReadInTheWindowsTextColour)
{
    startContactBook();
    click([] { cardfile_f->SpeedButton32Click(); });
    click([] { cardfile_f->SpeedButton24Click(); });
    click([] { cardfile_f->SpeedButton10Click(); });
    koperta_f->findChild<QToolButton *>(QStringLiteral("SpeedButton9"))->click();
    Tterminarz_f planner({QStringLiteral("terminy"), QStringLiteral("Fenwary")});
    click([&] { planner.FormCreate(); });
    planner.show();

    struct Notice {
        QWidget *window;
        const char *name;
    };
    const Notice notices[] = {
        {cardfile_f, "Memo3"}, {narzedzia_f, "Memo1"}, {kp_f, "Memo2"},
        {koperta_f, "Memo1"},  {koperta_f, "Memo2"},   {&planner, "Memo1"},
    };
    for (const Notice &n : notices) {
        SCOPED_TRACE(n.window->objectName().toStdString() + "/" + n.name);
        QWidget *memo = n.window->findChild<QWidget *>(QLatin1String(n.name));
        ASSERT_NE(memo, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(n.window));
        EXPECT_FALSE(memo->isEnabled());
        EXPECT_FALSE(tabChain(n.window).contains(memo));
        auto *scroll = qobject_cast<QAbstractScrollArea *>(memo);
        const int dark = scroll ? darkPixels(scroll->viewport(), QPalette::Text) : darkPixels(memo, QPalette::WindowText);
        EXPECT_GT(dark, 50);
    }
    endContactBook();
}

namespace {

// What a control paints: a text label its text, a flat button its caption and picture, every
// other control its whole box; in its parent's coordinates.
QRect paintedBox(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w); label && label->pixmap().isNull()
                                                               && label->frameShape() == QFrame::NoFrame) {
        const QRect text = QFontMetrics(label->font())
                               .boundingRect(label->contentsRect(), int(label->alignment()), label->text());
        return text.translated(label->pos());
    }
    if (const auto *tool = qobject_cast<const QToolButton *>(w); tool && tool->autoRaise()) {
        QRect content(QPoint(), tool->sizeHint().boundedTo(tool->size()));
        content.moveCenter(tool->rect().center());
        return content.translated(tool->pos());
    }
    return w->geometry();
}

// Controls beside a raised panel that it covers in part: a strip of them shows at its edge.
QStringList peekingOut(const QWidget *panel)
{
    QStringList out;
    for (const QObject *o : panel->parentWidget()->children()) {
        const auto *w = qobject_cast<const QWidget *>(o);
        if (!w || w == panel || !w->isVisible() || w->isWindow())
            continue;
        const QRect painted = paintedBox(w);
        const QRect covered = painted & panel->geometry();
        if (!covered.isEmpty() && covered != painted)
            out << QStringLiteral("%1 (%2,%3 %4x%5)")
                       .arg(w->objectName())
                       .arg(painted.x()).arg(painted.y()).arg(painted.width()).arg(painted.height());
    }
    return out;
}

} // namespace

// The help panel of the main window lies over the list and the contact card: nothing of the
// card, the photograph included, shows in a strip beside it.
TEST_F(TextRoomTest, TheHelpPanelHidesTheContactCardWhole)
{
    fillRecords();
    startContactBook();
    auto *contacts = cardfile_f->findChild<QListWidget *>(QStringLiteral("listazadan"));
    contacts->setCurrentRow(0);
    click([] { cardfile_f->listazadanClick(); });
    click([] { cardfile_f->SpeedButton6Click(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cardfile_f));
    const QWidget *panel = cardfile_f->findChild<QWidget *>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const QStringList peeking = peekingOut(panel);
    EXPECT_TRUE(peeking.isEmpty()) << peeking.join(QStringLiteral(", ")).toStdString();
    endContactBook();
}

// Every picture box of the contact book's windows shows its picture: an empty box reads as a
// part of the window that failed to load. The envelope's preview stays empty until a picture
// is chosen.
TEST_F(TextRoomTest, EveryPictureBoxShowsAPicture)
{
    fillRecords();
    startContactBook();
    click([] { cardfile_f->SpeedButton14Click(); });
    click([] { cardfile_f->Label2Click(); });
    click([] { cardfile_f->SpeedButton32Click(); });
    click([] { cardfile_f->SpeedButton10Click(); });
    struct Box {
        QWidget *window;
        const char *name;
    };
    const Box boxes[] = {
        {cardfile_f, "Image1"}, {cardfile_f, "Image5"}, {firma_f, "Image1"},
        {form3, "Image1"},      {narzedzia_f, "Image1"}, {koperta_f, "Image1"},
    };
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.window->objectName().toStdString() + "/" + b.name);
        const auto *picture = b.window->findChild<QLabel *>(QLatin1String(b.name));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisibleTo(b.window));
        EXPECT_FALSE(picture->pixmap().isNull());
    }
    endContactBook();
}
