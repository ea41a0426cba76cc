// The main window: the contact list, the card and every button.
#include "cardfile/contacts/cardfile_f.h"

#include "ui_cardfile_f.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/contacts/companions.h"
#include "cardfile/company/firma.h"
#include "cardfile/company/form3.h"
#include "cardfile/contacts/helptexts.h"
#include "cardfile/envelopes/koperta.h"
#include "cardfile/contacts/listprintout.h"
#include "platform/printer/currentprinter.h"
#include "print/czcionki.h"
#include "cardfile/admin/modul_hist.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "cardfile/vouchers/wkp.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/system/addressopener.h"
#include "platform/system/programstarter.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"
#include "platform/text/datetimetext.h"
#include "platform/ui/application.h"
#include "platform/ui/caption.h"
#include "platform/ui/coveringpanel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/interfacefont.h"
#include "platform/ui/windows.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QTime>

using cardfile::ContactStore;
using platform::connectGuarded;

Tcardfile_f *cardfile_f = nullptr;

// Unlike the company and maker windows, this window builds its controls at once, so the handlers
// use m_ui without a check.
Tcardfile_f::Tcardfile_f(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::Tcardfile_f>())
{
    m_ui->setupUi(this);
    platform::setMinimiseOnly(this);
    platform::setFixedClientSize(this, 1001, 669);
    // The help panel starts hidden; SpeedButton6 shows it, and SpeedButton7, handed to
    // CoveringPanel with it, hides it.
    m_ui->Panel1->hide();
    platform::CoveringPanel::install(m_ui->Panel1, m_ui->SpeedButton7);
    // The changed-data marker starts hidden; Timer1Timer shows it while m_dataChanged is set.
    m_ui->SpeedButton15->hide();
    m_ui->Label13->setText(QString::fromLatin1(cardfile::kProgramVersionLabel));
    m_ui->Label2->setText(platform::makerCopyright());
    m_ui->Label2->setAccessibleName(platform::makerCopyright());
    m_ui->Image1->setAccessibleName(QStringLiteral("Zdjęcie kontaktu"));
    QFile banner(QStringLiteral(":/cardfile/contacts/banner.jpg"));
    // A banner that cannot be opened just leaves Image5 empty, with no message.
    if (banner.open(QIODevice::ReadOnly))
        m_ui->Image5->setPixmap(QPixmap::fromImage(platform::decodeJpeg(banner.readAll())));
    setGlyphs();
    fillHelpTexts();
    connectHandlers();
    // A one-second tick drives both the clock and the changed-data marker.
    Timer1.setInterval(1000);
    Timer1.start();
}

Tcardfile_f::~Tcardfile_f() = default;

// The order is the card's field order: entry k pairs with cardfile::kCardFields[k] when a card is
// shown and with fields[k] when it is stored.
std::array<QLineEdit *, 10> Tcardfile_f::cardEdits() const
{
    return {m_ui->imie,    m_ui->nazwisko, m_ui->ulica,   m_ui->miejscowosc, m_ui->telefon,
            m_ui->fax,     m_ui->komorka,  m_ui->mail,    m_ui->www,         m_ui->komunikator};
}

void Tcardfile_f::setGlyphs()
{
    const struct {
        QToolButton *button;
        const char *picture;
        int size;
    } pictures[] = {
        // toolbar
        {m_ui->SpeedButton14, "user-identity", 22},
        {m_ui->SpeedButton2, "list-add-user", 22},
        {m_ui->SpeedButton3, "list-remove-user", 22},
        {m_ui->SpeedButton13, "edit-rename", 22},
        {m_ui->SpeedButton4, "view-pim-notes", 22},
        {m_ui->SpeedButton5, "view-calendar-day", 22},
        {m_ui->SpeedButton8, "document-print", 22},
        {m_ui->SpeedButton6, "help-about", 22},
        {m_ui->SpeedButton16, "archive-insert", 22},
        {m_ui->SpeedButton22, "preferences-desktop-font", 22},
        // right column
        {m_ui->SpeedButton12, "insert-image", 22},
        {m_ui->SpeedButton9, "document-save", 22},
        {m_ui->SpeedButton18, "globe", 22},
        {m_ui->SpeedButton11, "mail-send", 22},
        {m_ui->SpeedButton10, "mail-message", 22},
        {m_ui->SpeedButton21, "document-export", 22},
        {m_ui->SpeedButton24, "view-financial-category-income", 22},
        {m_ui->SpeedButton25, "view-financial-category-expense", 22},
        {m_ui->SpeedButton32, "tools", 22},
        {m_ui->SpeedButton31, "edit-comment", 22},
        {m_ui->SpeedButton29, "view-calendar-tasks", 22},
        {m_ui->SpeedButton28, "view-calendar-upcoming-events", 22},
        {m_ui->SpeedButton26, "document-multiple", 22},
        {m_ui->SpeedButton23, "view-history", 22},
        {m_ui->SpeedButton27, "system-shutdown", 22},
        // the changed-data marker, the search button, the help panel's close button
        {m_ui->SpeedButton15, "emblem-important", 22},
        {m_ui->SpeedButton30, "edit-find", 16},
        {m_ui->SpeedButton7, "window-close", 16},
    };
    // Each button gets its named icon at the size given beside it.
    for (const auto &p : pictures)
        platform::setButtonIcon(p.button, p.picture, p.size);
}

void Tcardfile_f::fillHelpTexts()
{
    // The instruction lines become one text, one line per entry.
    m_ui->Memo3->setText(cardfile::instructionLines().join(QLatin1Char('\n')));
    platform::showDisabledTextReadable(m_ui->Memo3);
}

void Tcardfile_f::connectHandlers()
{
    auto *u = m_ui.get();
    connectGuarded(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connectGuarded(u->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(u->SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connectGuarded(u->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(u->SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connectGuarded(u->SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connectGuarded(u->SpeedButton30, &QToolButton::clicked, this, [this] { SpeedButton30Click(); });
    connectGuarded(u->SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connectGuarded(u->SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connectGuarded(u->SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
    connectGuarded(u->SpeedButton23, &QToolButton::clicked, this, [this] { SpeedButton23Click(); });
    connectGuarded(u->SpeedButton32, &QToolButton::clicked, this, [this] { SpeedButton32Click(); });
    connectGuarded(u->SpeedButton24, &QToolButton::clicked, this, [this] { SpeedButton24Click(); });
    connectGuarded(u->SpeedButton25, &QToolButton::clicked, this, [this] { SpeedButton25Click(); });
    connectGuarded(u->SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connectGuarded(u->Label2, &QToolButton::clicked, this, [this] { Label2Click(); });
    // The buttons that start companion programs, connected in one loop through member pointers.
    const std::pair<QToolButton *, void (Tcardfile_f::*)()> companionButtons[] = {
        {u->SpeedButton5, &Tcardfile_f::SpeedButton5Click},   {u->SpeedButton4, &Tcardfile_f::SpeedButton4Click},
        {u->SpeedButton31, &Tcardfile_f::SpeedButton31Click}, {u->SpeedButton26, &Tcardfile_f::SpeedButton26Click},
        {u->SpeedButton29, &Tcardfile_f::SpeedButton29Click}, {u->SpeedButton28, &Tcardfile_f::SpeedButton28Click},
        {u->SpeedButton11, &Tcardfile_f::SpeedButton11Click}, {u->SpeedButton16, &Tcardfile_f::SpeedButton16Click},
        {u->SpeedButton21, &Tcardfile_f::SpeedButton21Click}, {u->SpeedButton18, &Tcardfile_f::SpeedButton18Click},
    };
    for (const auto &[button, handler] : companionButtons)
        connectGuarded(button, &QToolButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    connectGuarded(u->SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connectGuarded(u->SpeedButton22, &QToolButton::clicked, this, [this] { SpeedButton22Click(); });
    connectGuarded(u->SpeedButton27, &QToolButton::clicked, this, [this] { SpeedButton27Click(); });
    // The selection, not the current row: keyboard focus alone makes a row current.
    connectGuarded(u->listazadan, &QListWidget::itemSelectionChanged, this, [this] {
        // Code-driven refills set m_listUpdating, so only a selection made by the user loads a
        // card here.
        if (!m_listUpdating)
            listazadanClick();
    });
    for (QLineEdit *edit : cardEdits())
        connect(edit, &QLineEdit::textChanged, this, [this] { m_dataChanged = true; });
    // The filters send Enter in the search field and the photograph's first paint to eventFilter.
    u->coszukac->installEventFilter(this);
    u->Image1->installEventFilter(this);
    // Last in the paint order (nothing else overlaps it but the help panel, which raises
    // itself), so the first frame waits for the start-up photograph only after the rest.
    u->Image1->raise();
}

bool Tcardfile_f::eventFilter(QObject *watched, QEvent *event)
{
    // The first paint shows the photograph of the contact selected at start-up. Its decode
    // ran beside the rest of the start-up and of this frame; only the picture waits for it.
    if (watched == m_ui->Image1 && event->type() == QEvent::Paint && !m_firstPaintDone) {
        // Set first, so that the wait happens on the first paint only.
        m_firstPaintDone = true;
        m_pictures.finishPending();
    }
    if (watched == m_ui->coszukac && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return and Enter run the search and are consumed, so the field never receives them.
            // An error in the search stays inside runGuarded instead of leaving the filter.
            platform::runGuarded(this, [this] { search(); });
            return true;
        }
    }
    // Every other event takes its normal way.
    return QWidget::eventFilter(watched, event);
}

void Tcardfile_f::FormCreate()
{
    // Taken first (nothing before it changes the directory), so that a failing start-up step
    // leaves no path of this window to follow whatever the current directory is later.
    m_dataDirectory = platform::currentDirectory();
    m_store.setDataDirectory(m_dataDirectory);
    // History is loaded before the card fields and the list are reset.
    Thisto_f::PobierzDane();
    CzyscPola();
    m_ui->coszukac->clear();
    // Clearing the edits raises the changed flag, so it is reset after them.
    m_dataChanged = false;
    m_photoPicked = false;
    // The list is emptied and shown before any file is read, so a step that throws leaves an empty
    // list rather than old items.
    m_store.clearList();
    showList();
    platform::setCaption(this, QStringLiteral("Quorlin"));
    cardfile::writeArchiveFolderList(m_dataDirectory);
    cardfile::LoadCompanyData();
    cardfile::createVersionFileWhenMissing(m_dataDirectory);
    // Missing files are created before the load, so the load finds all of them.
    m_store.createFilesWhenMissing();
    m_store.load();
    showList();
    selectItem(0);
    // Called directly because selectItem keeps the selection handler quiet; this shows the first
    // contact's card.
    listazadanClick();
}

void Tcardfile_f::showList()
{
    // Set around the refill, so the clear and the selection changes it causes do not reach
    // listazadanClick.
    m_listUpdating = true;
    m_ui->listazadan->clear();
    m_ui->listazadan->addItems(m_store.items());
    m_ui->listazadan->setCurrentRow(m_store.selected());
    m_listUpdating = false;
}

void Tcardfile_f::selectItem(int index)
{
    // The list row follows the index the store reports back after select, not the argument itself.
    m_store.select(index);
    m_listUpdating = true;
    m_ui->listazadan->setCurrentRow(m_store.selected());
    m_listUpdating = false;
}

void Tcardfile_f::Timer1Timer()
{
    m_ui->Label1->setText(platform::longTimeText(QTime::currentTime()));
    // The marker is visible while m_dataChanged is set, so it catches up within a second of a
    // change.
    m_ui->SpeedButton15->setVisible(m_dataChanged);
}

QString Tcardfile_f::fallbackPicturePath() const
{
    return m_store.fallbackPicturePath();
}

QSize Tcardfile_f::shownPictureSize() const
{
    const QLabel *image = m_ui->Image1;
    // Measured in device pixels: for example, a 200×150 content rectangle at ratio 2 asks for a
    // 400×300 decode.
    return image->contentsRect().size() * image->devicePixelRatio();
}

void Tcardfile_f::putPicture(const QImage &picture, const QString &path)
{
    m_ui->Image1->setPixmap(QPixmap::fromImage(picture));
    // The file name, without its folder, becomes the picture's accessible description.
    m_ui->Image1->setAccessibleDescription(QFileInfo(path).fileName());
}

void Tcardfile_f::showPicture(const QString &path)
{
    // Decoded at the size the stretched control paints, and kept while the file is unchanged,
    // so a camera picture costs neither its full size nor a decode at every selection.
    putPicture(m_pictures.load(path, shownPictureSize()), path);
}

void Tcardfile_f::showPhotograph(const QString &path, bool changedBySelection)
{
    // A camera photograph decodes on a worker while the fallback is on show, so that moving
    // through the list never waits for it. Damage found in its data only then is reported as
    // a failed load would be, and the changes marker shows again.
    m_pictures.request(
        path, shownPictureSize(), [this, path](const QImage &picture) { putPicture(picture, path); },
        [this, changedBySelection](std::exception_ptr error) {
            // changedBySelection is the flag as it stood before the selection cleared it. A failed
            // decode brings it back, so an unsaved change is marked again.
            m_dataChanged = m_dataChanged || changedBySelection;
            // Rethrown inside runGuarded, so this failure takes the same path as any other error
            // thrown from a handler.
            platform::runGuarded(this, [error] { std::rethrow_exception(error); });
        });
}

void Tcardfile_f::listazadanClick()
{
    const QList<QListWidgetItem *> chosen = m_ui->listazadan->selectedItems();
    // No selected item gives -1, and the edits are then emptied below.
    m_store.select(chosen.isEmpty() ? -1 : m_ui->listazadan->row(chosen.first()));
    const int i = m_store.selected();
    const auto edits = cardEdits();
    for (std::size_t k = 0; k < edits.size(); ++k)
        platform::showText(edits[k], i < 0 ? QString() : m_store.book().text(cardfile::kCardFields[k], i));
    // The fallback picture is always shown first; when the contact has a photograph, it replaces
    // the fallback once its decode finishes.
    showPicture(fallbackPicturePath());
    const QString photo = m_store.shownPhotograph();
    if (!photo.isEmpty())
        showPhotograph(photo, m_dataChanged);
    // Cleared last, after the edits were refilled, so a freshly shown card counts as unchanged.
    m_dataChanged = false;
}

bool Tcardfile_f::refusedWhileNotLoaded()
{
    // Changes to a store that was never read could not be written at the end.
    if (m_store.loaded())
        return false;
    // The user is told why, and the caller stops.
    platform::dialogs().information(ContactStore::notLoadedText());
    return true;
}

void Tcardfile_f::SpeedButton2Click()
{
    if (refusedWhileNotLoaded())
        return;
    const auto name = platform::dialogs().inputBox(QStringLiteral("Definiowanie kontaktu"),
                                                   QStringLiteral("Podaj nazwę"), QString());
    // A cancelled input box adds nothing.
    if (!name)
        return;
    ContactStore::AddResult result;
    try {
        result = m_store.add(*name);
    } catch (...) {
        // A failed counter write comes after the item went in: the list must show it too.
        if (m_store.lastAddedIndex() >= 0)
            showAddedItem(m_store.lastAddedIndex());
        // The error goes on to the caller only after the list is back in step with the store.
        throw;
    }
    // Any outcome other than Added is a refusal with its own text, and the list stays as it was.
    if (result.outcome != ContactStore::AddOutcome::Added) {
        platform::dialogs().information(ContactStore::refusalText(result.outcome));
        return;
    }
    showAddedItem(result.listIndex);
}

void Tcardfile_f::showAddedItem(int index)
{
    m_listUpdating = true;
    // Only the new row is inserted, at the index the store gave it; the current row then follows
    // the store's selection.
    m_ui->listazadan->insertItem(index, m_store.items().at(index));
    m_ui->listazadan->setCurrentRow(m_store.selected());
    m_listUpdating = false;
}

void Tcardfile_f::SpeedButton13Click()
{
    if (refusedWhileNotLoaded())
        return;
    const auto name = platform::dialogs().inputBox(QStringLiteral("Modyfikacja kontaktu"),
                                                   QStringLiteral("Podaj nową nazwę"), QString());
    if (!name)
        return;
    // The row takes the store's text rather than the typed one, since the store may cut it.
    m_store.renameSelected(*name);
    m_ui->listazadan->item(m_store.selected())->setText(m_store.items().at(m_store.selected()));
}

void Tcardfile_f::SpeedButton3Click()
{
    if (refusedWhileNotLoaded())
        return;
    if (!platform::dialogs().question(QStringLiteral("Usunąć temat z listy ?")))
        return;
    // Captured before the removal, which changes the store's selection.
    const int removed = m_store.selected();
    // The list and memory are compacted before the write, so a failed write still shows them.
    try {
        m_store.removeSelected();
    } catch (...) {
        // After a failed removal nothing is selected, and the list is still brought in line with
        // memory before the error goes on.
        m_store.select(-1);
        showListAfterRemoval(removed);
        throw;
    }
    showListAfterRemoval(removed);
    // Shows the card of whatever the store now selects.
    listazadanClick();
}

void Tcardfile_f::showListAfterRemoval(int removed)
{
    // The refilled list differs from the shown one by the removed item and by texts cut to
    // the store's 200 characters; changing just those spares rebuilding 500 items.
    QListWidget *list = m_ui->listazadan;
    const QStringList &items = m_store.items();
    // The shortcut needs exactly one fewer item in the store than the list shows, for example 500
    // rows against 499 items; any other case rebuilds the list.
    if (removed < 0 || list->count() != items.size() + 1) {
        showList();
        return;
    }
    m_listUpdating = true;
    // takeItem hands the item back without deleting it, so it is deleted here.
    delete list->takeItem(removed);
    for (int i = 0; i < items.size(); ++i) {
        // Only rows whose text differs are rewritten.
        if (list->item(i)->text() != items.at(i))
            list->item(i)->setText(items.at(i));
    }
    list->setCurrentRow(m_store.selected());
    m_listUpdating = false;
}

void Tcardfile_f::SpeedButton9Click()
{
    if (refusedWhileNotLoaded())
        return;
    m_dataChanged = false;
    std::array<QString, 10> fields;
    const auto edits = cardEdits();
    for (std::size_t k = 0; k < edits.size(); ++k)
        fields[k] = edits[k]->text();
    // The dialog's file goes with the fields only when a photograph was picked since the last
    // save. Otherwise nullopt leaves the stored photograph in place.
    m_store.storeFields(fields, m_photoPicked ? std::optional<QString>(m_photoDialogFileName) : std::nullopt);
    // The next save keeps the photograph unless another one is picked.
    m_photoPicked = false;
}

void Tcardfile_f::SpeedButton12Click()
{
    // The dialog starts in the data directory.
    platform::setCurrentDirectory(m_dataDirectory);
    const bool pickedBefore = m_photoPicked;
    m_photoPicked = true;
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Otwórz");
    options.filter = QStringLiteral("Zdjęcia cyfrowe (*.jpg)");
    options.defaultExtension = QStringLiteral("jpg");
    options.initialFolder = platform::currentDirectory();
    // The last chosen file is offered again.
    options.initialName = m_photoDialogFileName;
    const auto chosen = platform::dialogs().openFile(options);
    if (!chosen)
        return;
    // A path the store would keep mangled or cut is refused before it is shown, and leaves
    // everything as it was, so the next "Zapisz kontakt" keeps the contact's photograph.
    const QString refusal = ContactStore::photoPathRefusal(*chosen);
    if (!refusal.isEmpty()) {
        // Puts the flag back to what it was before this dialog, so a refused pick changes nothing.
        m_photoPicked = pickedBefore;
        platform::dialogs().information(refusal);
        return;
    }
    // Kept for the next save and as the dialog's next initial name. The picture shows at once,
    // though it is not stored yet.
    m_photoDialogFileName = *chosen;
    showPicture(*chosen);
}

void Tcardfile_f::search()
{
    // A negative result means no entry matched.
    const int found = m_store.findNext(m_ui->coszukac->text());
    if (found >= 0) {
        selectItem(found);
        listazadanClick();
        return;
    }
    platform::dialogs().information(
        QStringLiteral("Na liście nie ma wpisu zawierającego podany ciąg znaków."));
    // When nothing matches, the search text is cleared and the first entry is shown.
    m_ui->coszukac->clear();
    selectItem(0);
    listazadanClick();
}

void Tcardfile_f::SpeedButton30Click()
{
    search();
}

void Tcardfile_f::SpeedButton6Click()
{
    // The help text is laid out on first use, not at start-up.
    if (m_ui->Memo1->document()->isEmpty())
        m_ui->Memo1->setPlainText(cardfile::helpLines().join(QLatin1Char('\n')));
    // Placed at a fixed geometry inside the 1001×669 client, then raised above the photograph that
    // connectHandlers raised.
    m_ui->Panel1->setGeometry(8, 83, 812, 578);
    m_ui->Panel1->show();
    m_ui->Panel1->raise();
}

void Tcardfile_f::SpeedButton7Click()
{
    m_ui->Panel1->hide();
}

void Tcardfile_f::SpeedButton14Click()
{
    // FormCreate runs as the create handler, so the company lines are reloaded at every opening.
    platform::openWindow(firma_f, [] { firma_f->FormCreate(); });
}

void Tcardfile_f::start(const QString &commandLine)
{
    // Started and forgotten: a missing program or a refused line is not reported.
    platform::SystemServices::starter().start(commandLine);
}

QString Tcardfile_f::selectedItemText() const
{
    const int i = m_store.selected();
    // The text comes from the list row as shown; with no selection the result is empty.
    return i < 0 ? QString() : m_ui->listazadan->item(i)->text();
}

// Starts the planner with no argument and no change of directory.
void Tcardfile_f::SpeedButton5Click()
{
    start(QString::fromUtf8(cardfile::companions::kPlanner));
}

void Tcardfile_f::SpeedButton4Click()
{
    // The directory changes before the check, so it changes even when no contact is selected.
    platform::setCurrentDirectory(m_dataDirectory);
    if (m_store.selected() < 0)
        return;
    start(cardfile::companions::notes(selectedItemText()));
}

void Tcardfile_f::SpeedButton31Click()
{
    if (m_store.selected() < 0)
        return;
    // Name and surname come from the edits, so unsaved typing goes along. SpeedButton29, by
    // contrast, uses the stored card.
    start(cardfile::companions::comments(selectedItemText(), m_ui->imie->text(), m_ui->nazwisko->text()));
}

void Tcardfile_f::SpeedButton26Click()
{
    if (m_store.selected() < 0)
        return;
    start(cardfile::companions::documents(selectedItemText(), m_ui->imie->text(), m_ui->nazwisko->text()));
}

void Tcardfile_f::SpeedButton29Click()
{
    using cardfile::ContactField;
    platform::setCurrentDirectory(m_dataDirectory);
    const int i = m_store.selected();
    if (i < 0)
        return;
    const cardfile::ContactBook &book = m_store.book();
    // Uses the stored values of the selected contact, not the edits.
    start(cardfile::companions::tasks(selectedItemText(), book.text(ContactField::imie, i),
                                      book.text(ContactField::nazwisko, i),
                                      book.text(ContactField::miejscowosc, i),
                                      book.text(ContactField::ulica, i)));
}

void Tcardfile_f::SpeedButton28Click()
{
    platform::setCurrentDirectory(m_dataDirectory);
    // Starts the task reader from the data directory; no selection is needed.
    start(QString::fromUtf8(cardfile::companions::kTaskReader));
}

void Tcardfile_f::SpeedButton11Click()
{
    const QString address = m_ui->mail->text();
    // An empty mail field starts nothing.
    if (address.isEmpty())
        return;
    platform::setCurrentDirectory(m_dataDirectory);
    start(cardfile::companions::mail(address));
}

void Tcardfile_f::SpeedButton16Click()
{
    platform::setCurrentDirectory(m_dataDirectory);
    start(QString::fromUtf8(cardfile::companions::kArchiver));
}

void Tcardfile_f::SpeedButton21Click()
{
    platform::setCurrentDirectory(m_dataDirectory);
    start(QString::fromUtf8(cardfile::companions::kAddressExport));
}

void Tcardfile_f::SpeedButton18Click()
{
    const QString address = m_ui->www->text();
    if (address.isEmpty())
        return;
    // The address goes to the opener as typed, with no scheme added, unlike on the maker's card.
    platform::SystemServices::opener().open(address);
}

void Tcardfile_f::SpeedButton23Click()
{
    platform::openWindow(histo_f, [] { histo_f->FormCreate(); });
}

void Tcardfile_f::SpeedButton32Click()
{
    platform::openWindow(narzedzia_f, [] { narzedzia_f->FormCreate(); });
}

void Tcardfile_f::SpeedButton24Click()
{
    // The voucher gets the card's current edit texts, saved or not; only the first argument sets
    // this button apart from SpeedButton25.
    openVoucher(1, m_ui->imie->text(), m_ui->nazwisko->text(), m_ui->ulica->text(), m_ui->miejscowosc->text());
}

void Tcardfile_f::SpeedButton25Click()
{
    openVoucher(2, m_ui->imie->text(), m_ui->nazwisko->text(), m_ui->ulica->text(), m_ui->miejscowosc->text());
}

void Tcardfile_f::SpeedButton10Click()
{
    // The envelope also receives the data directory.
    openEnvelope(m_dataDirectory, m_ui->imie->text(), m_ui->nazwisko->text(), m_ui->ulica->text(),
                 m_ui->miejscowosc->text());
}

void Tcardfile_f::Label2Click()
{
    // The card has no create handler: it is only shown.
    form3->setEnabled(true);
    form3->show();
    form3->raise();
    form3->activateWindow();
}

void Tcardfile_f::SpeedButton8Click()
{
    // A cancelled print dialog prints nothing.
    if (!platform::dialogs().printDialog(platform::printer()))
        return;
    // The fonts are read from their file again before each printout.
    Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));
    QStringList items;
    // The rows as the list shows them, in list order.
    for (int i = 0; i < m_ui->listazadan->count(); ++i)
        items << m_ui->listazadan->item(i)->text();
    cardfile::printContactList(items);
}

void Tcardfile_f::SpeedButton22Click()
{
    font_f->ZapiszFonty(QString::fromLatin1(czcionki::kFileName));
}

void Tcardfile_f::CzyscPola()
{
    // Clearing a filled edit raises the changed flag through textChanged; callers reset it
    // afterwards.
    for (QLineEdit *edit : cardEdits())
        edit->clear();
}

void Tcardfile_f::Wygaszaj()
{
    platform::fadeOut(this);
}

void Tcardfile_f::endProgram(bool recordTheRun)
{
    if (!platform::dialogs().question(QStringLiteral("Koniec pracy ?")))
        return;
    // The window fades out before the save starts.
    Wygaszaj();
    try {
        m_store.save();
        // Only the end button records the run; a close from the window manager does not.
        if (recordTheRun)
            Thisto_f::ZapiszUruchomienia();
    } catch (...) {
        // The end is abandoned: the window and the contacts it holds must be seen again.
        platform::undoFadeOut(this);
        // The error goes on only after the window is visible again.
        throw;
    }
    // Reached only when the save and any record succeeded; the process then ends with status 0.
    platform::endProcess(0);
}

void Tcardfile_f::SpeedButton27Click()
{
    endProgram(true);
}

void Tcardfile_f::FormCloseQuery()
{
    endProgram(false);
}

void Tcardfile_f::closeEvent(QCloseEvent *event)
{
    // Always ignored: the window never closes by itself. The process either ends in endProgram or
    // goes on with the window shown.
    event->ignore();
    // Run through runGuarded, so a failing save does not leave the event handler as an exception.
    platform::runGuarded(this, [this] { FormCloseQuery(); });
}
