#pragma once

#include "platform/ui/dialogs.h"

namespace platform {

// The dialogs a user sees: message boxes, input box, file, print and font dialogs.
class QtDialogs : public Dialogs
{
public:
    void information(const QString &text) override;
    bool question(const QString &text) override;
    bool yesNo(const QString &title, const QString &text) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &text) override;
    std::optional<QString> openFile(const FileDialogOptions &options) override;
    std::optional<QString> saveFile(const FileDialogOptions &options) override;
    bool printDialog(Printer &printer) override;
    bool fontDialog(FontChoice &font) override;
    void errorBox(const QString &text) override;
};

// A name typed without an extension gets the default one.
QString withDefaultExtension(const QString &path, const QString &extension);

} // namespace platform
