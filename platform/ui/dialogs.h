#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class Printer;

// The font the font dialog shows and returns. Colour is 0x00BBGGRR or a system colour code.
struct FontChoice {
    QString name;
    int size = 0;           // points
    std::uint8_t style = 0; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint32_t color = 0;
    bool colorPicked = false; // set by the dialog when the user chose a colour
};

struct FileDialogOptions {
    QString title;
    QString filter;           // Qt form: "Dokumenty (*.kpw);;Wszystkie pliki (*)"
    QString defaultExtension; // without the dot; added to a name typed without one
    QString initialFolder;
    QString initialName;
    bool overwritePrompt = true; // save dialog only
    bool mustExist = true;       // open dialog only: refuse a name that names no file
};

// Every box and dialog the programs show goes through here, so tests can script them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // "Informacja" with OK.
    virtual void information(const QString &text) = 0;
    // "Pytanie" with Yes and No; true for Yes.
    virtual bool question(const QString &text) = 0;
    // A Yes/No box under another title.
    virtual bool yesNo(const QString &title, const QString &text) = 0;
    // The input box; the text on OK, nothing on Cancel.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                            const QString &text) = 0;
    virtual std::optional<QString> openFile(const FileDialogOptions &options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions &options) = 0;
    // Lets the user pick the printer (or a PDF file); false on Cancel.
    virtual bool printDialog(Printer &printer) = 0;
    // Preloaded with font; on OK font holds the choice.
    virtual bool fontDialog(FontChoice &font) = 0;
    // The application's default error box.
    virtual void errorBox(const QString &text) = 0;
};

// A text as a box or hint shows it: the programs break lines with a carriage return, as the
// old message boxes did; Qt breaks them only on a line feed.
QString shownText(const QString &text);

// While one lives, the boxes and dialogs shown belong to window: they open above it, and stay
// on top with it when it stays on top. The innermost one still shown counts; without one, the
// window active at the time.
class DialogOwner
{
public:
    explicit DialogOwner(QWidget *window);
    ~DialogOwner();
    DialogOwner(const DialogOwner &) = delete;
    DialogOwner &operator=(const DialogOwner &) = delete;

    static QWidget *current();

private:
    QPointer<QWidget> m_window;
    DialogOwner *m_outer;
};

// The process's dialogs: the Qt ones unless a test installed others.
Dialogs &dialogs();
void setDialogs(std::unique_ptr<Dialogs> replacement);

} // namespace platform
