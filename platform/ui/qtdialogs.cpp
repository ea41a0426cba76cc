#include "platform/ui/qtdialogs.h"

#include "platform/printer/qtprinter.h"
#include "platform/ui/fontchoicedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>

namespace platform {
namespace {

QWidget *owner()
{
    return QApplication::activeWindow();
}

bool askYesNo(const QString &title, const QString &text)
{
    return QMessageBox::question(owner(), title, shownText(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes)
           == QMessageBox::Yes;
}

QFileDialog *makeFileDialog(const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(owner(), options.title, options.initialFolder, options.filter);
    // Qt's own dialog: the same on every desktop, reachable through accessibility.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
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
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(options, mode));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return withDefaultExtension(dialog->selectedFiles().first(), options.defaultExtension);
}

} // namespace

QString shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    if (extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

void QtDialogs::information(const QString &text)
{
    QMessageBox::information(owner(), QStringLiteral("Informacja"), shownText(text));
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
    bool ok = false;
    const QString result = QInputDialog::getText(owner(), caption, prompt, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return result;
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
    auto *qt = dynamic_cast<QtPrinter *>(&printer);
    if (!qt)
        return true; // a printer without a device of its own has nothing to choose
    QPrintDialog dialog(qt->qprinter(), owner());
    dialog.setWindowTitle(QStringLiteral("Drukuj"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return true;
}

bool QtDialogs::fontDialog(FontChoice &font)
{
    FontChoiceDialog dialog(font, owner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.choice();
    return true;
}

void QtDialogs::errorBox(const QString &text)
{
    QMessageBox::critical(owner(), QGuiApplication::applicationDisplayName(), shownText(text));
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
    instance() = std::move(replacement);
}

} // namespace platform
