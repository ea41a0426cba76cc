/*
 * Shows the user's dialogs through Qt and decides which window each one belongs to. DialogOwner
 * objects form a stack through one static pointer. owner() takes the innermost one whose window is
 * visible, else the active window. Each dialog is parented to that window and made stay-on-top
 * when its window is. dialogs() hands out one shared Dialogs, creating a QtDialogs on first use
 * unless setDialogs() put another in.
 */
#include "platform/ui/qtdialogs.h"

#include "platform/printer/qtprinter.h"
#include "platform/ui/application.h"
#include "platform/ui/caption.h"
#include "platform/ui/fontchoicedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTreeView>

namespace platform {
namespace {

DialogOwner *&innermostOwner()
{
    // The innermost live DialogOwner; each one links to the one it replaced, so the chain runs
    // outward.
    static DialogOwner *owner = nullptr;
    return owner;
}

QWidget *owner()
{
    if (QWidget *window = DialogOwner::current())
        return window;
    // With no owner in scope, or none whose window is visible, the active window serves; it can be
    // null, which leaves the dialog without a parent.
    return QApplication::activeWindow();
}

// Parented to its owner the dialog opens above it; over a window that stays on top it must
// stay on top as well, or another window manager may still put it underneath.
QWidget *belongTo(QWidget *dialog, QWidget *parent)
{
    if (parent && (parent->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return dialog;
}

// A window manager cuts a caption that does not fit beside its title bar's icon and buttons
// ("Inf… cja" over a box of one short line), so a box is at least that wide.
constexpr int kTitleBarExtras = 140;

void makeRoomForCaption(QMessageBox &box, const QString &title)
{
    QFont bold = box.font();
    bold.setBold(true);
    // Measured in the box's font made bold; a title 200 pixels wide gives a box at least 340
    // pixels wide.
    const int wanted = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarExtras;
    // A spacer across every column in a new last row forces the minimum width without adding
    // height. A layout that is not a grid gets no spacer.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    QWidget *parent = owner();
    QMessageBox box(icon, QString(), shownText(text), buttons, parent);
    setCaption(&box, title);
    makeRoomForCaption(box, title);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    belongTo(&box, parent);
    // A result of -1 is reported as Cancel instead of being mapped through the clicked button.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    // Maps the pressed button back to its standard value: Ok for the information and error boxes,
    // Yes or No for askYesNo.
    return box.standardButton(box.clickedButton());
}

bool askYesNo(const QString &title, const QString &text)
{
    return showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

// Sizes and dates in the file list as the default locale writes them; Qt's own list takes
// them from the system's settings, which stay the programs' for their own dates.
class LocalizedFileList : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only display text from a QFileSystemModel source is rewritten; icons, other roles and
        // other models pass through unchanged.
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale locale;
        // In QFileSystemModel, column 1 is the size and column 3 the modification date. Folders
        // have no size to format, and an invalid date falls back to Qt's own text.
        switch (index.column()) {
        case 1:
            if (files->isDir(source))
                break;
            return locale.formattedDataSize(files->size(source));
        case 3: {
            const QDateTime modified = files->lastModified(source);
            if (!modified.isValid())
                break;
            return locale.toString(modified, QLocale::ShortFormat);
        }
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QFileDialog *makeFileDialog(const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    QWidget *parent = owner();
    auto *dialog = new QFileDialog(parent, QString(), options.initialFolder, options.filter);
    setCaption(dialog, options.title);
    belongTo(dialog, parent);
    // Qt's own dialog: the same on every desktop, reachable through accessibility.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto *list = new LocalizedFileList(dialog);
    dialog->setProxyModel(list);
    // The Polish dates and type names are longer than the columns Qt gives them, and need
    // more width than its dialog starts with.
    dialog->resize(dialog->sizeHint().expandedTo(QSize(780, 440)));
    if (auto *files = qobject_cast<QFileSystemModel *>(list->sourceModel())) {
        // Each time a folder finishes loading, the columns after the name are fitted to their
        // contents. The dialog is the connection's context, so the connection ends when the dialog
        // is deleted.
        QObject::connect(files, &QFileSystemModel::directoryLoaded, dialog, [dialog] {
            if (auto *view = dialog->findChild<QTreeView *>()) {
                for (int column = 1; column < 4; ++column)
                    view->resizeColumnToContents(column);
            }
        });
    }
    dialog->setAcceptMode(mode);
    // Only an open dialog with mustExist insists on an existing file; saving always accepts a new
    // name.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen && options.mustExist ? QFileDialog::ExistingFile
                                                                             : QFileDialog::AnyFile);
    if (!options.defaultExtension.isEmpty())
        dialog->setDefaultSuffix(options.defaultExtension);
    if (!options.overwritePrompt)
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    if (!options.initialName.isEmpty())
        dialog->selectFile(options.initialName);
    return dialog;
}

std::optional<QString> runFileDialog(const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    // Deleted when this returns, whichever way the dialog ends.
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(options, mode));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    // Only the first selected file is used, and it gets the default extension when its name has
    // none.
    return withDefaultExtension(dialog->selectedFiles().first(), options.defaultExtension);
}

} // namespace

// Pushes this owner: it remembers the current innermost one and takes its place. Owners must
// therefore be destroyed in reverse order of creation, as scoped objects are.
DialogOwner::DialogOwner(QWidget *window) : m_window(window), m_outer(innermostOwner())
{
    innermostOwner() = this;
}

DialogOwner::~DialogOwner()
{
    innermostOwner() = m_outer;
}

QWidget *DialogOwner::current()
{
    for (DialogOwner *o = innermostOwner(); o; o = o->m_outer) {
        // An owner with no window, or with a hidden one, is skipped in favour of the next outer
        // owner.
        if (o->m_window && o->m_window->window()->isVisible())
            return o->m_window->window();
    }
    return nullptr;
}

QString shownText(const QString &text)
{
    QString shown = text;
    // "\r\n" is replaced first, so a Windows line ending becomes one break, not two; any lone "\r"
    // left after that becomes "\n" as well.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    // "notes" with "txt" becomes "notes.txt", while "notes.bak" stays as it is, since any suffix
    // counts.
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

void QtDialogs::information(const QString &text)
{
    showBox(QMessageBox::Information, QStringLiteral("Informacja"), text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::question(const QString &text)
{
    return askYesNo(QStringLiteral("Pytanie"), text);
}

bool QtDialogs::yesNo(const QString &title, const QString &text)
{
    return askYesNo(title, text);
}

std::optional<QString> QtDialogs::inputBox(const QString &caption, const QString &prompt,
                                           const QString &text)
{
    QWidget *parent = owner();
    QInputDialog dialog(parent);
    setCaption(&dialog, caption);
    belongTo(&dialog, parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // Wide enough for the window manager to show the whole caption above the small box.
    const int captionWidth = QFontMetrics(dialog.font()).horizontalAdvance(caption) * 5 / 4 + 120;
    dialog.resize(qMax(dialog.sizeHint().width(), captionWidth), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(const FileDialogOptions &options)
{
    return runFileDialog(options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogOptions &options)
{
    return runFileDialog(options, QFileDialog::AcceptSave);
}

bool QtDialogs::printDialog(Printer &printer)
{
    // Only a QtPrinter has a QPrinter for the dialog to configure; any other printer skips the
    // dialog.
    auto *qt = dynamic_cast<QtPrinter *>(&printer);
    if (!qt)
        return true; // a printer without a device of its own has nothing to choose
    QWidget *parent = owner();
    QPrintDialog dialog(qt->qprinter(), parent);
    setCaption(&dialog, QStringLiteral("Drukuj"));
    belongTo(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return true;
}

bool QtDialogs::fontDialog(FontChoice &font)
{
    QWidget *parent = owner();
    FontChoiceDialog dialog(font, parent);
    belongTo(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's font is replaced only on OK; cancelling leaves it untouched.
    font = dialog.choice();
    return true;
}

void QtDialogs::errorBox(const QString &text)
{
    showBox(QMessageBox::Critical, programTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}

namespace {
std::unique_ptr<Dialogs> &instance()
{
    static std::unique_ptr<Dialogs> d;
    return d;
}
} // namespace

Dialogs &dialogs()
{
    if (!instance())
        instance() = std::make_unique<QtDialogs>();
    return *instance();
}

void setDialogs(std::unique_ptr<Dialogs> replacement)
{
    // Passing nullptr makes the next dialogs() call create a fresh QtDialogs.
    instance() = std::move(replacement);
}

} // namespace platform
