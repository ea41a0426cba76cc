#pragma once

#include <QTranslator>

namespace platform {

// Polish for the texts of Qt's print dialogs that Qt's own Polish catalogue leaves in
// English (or words in English). Installed after Qt's catalogue, so it is asked first; every
// other text goes on to Qt's.
class PrintDialogTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace platform
