// The text editor for the reusable voucher titles.
#pragma once

#include "platform/ui/lazywindow.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace Ui {
class Tlogowania_f;
}

// Set by the opener before the editor is opened.
namespace logowania {
extern QString EditorFileName; // below the data root, beginning with a backslash
extern QString EditorCaption;  // caption and printout heading
extern std::uint8_t EditorMode; // 2: "Powrót" writes the file back
} // namespace logowania

// A plain-text editor for one file below the data root.
class Tlogowania_f : public platform::LazyWindow
{
    Q_OBJECT
public:
    explicit Tlogowania_f(QWidget *parent = nullptr);
    ~Tlogowania_f() override;

    void FormCreate();
    void SpeedButton3Click(); // Drukuj
    void SpeedButton4Click(); // Powrót

    // The memo's lines as it shows them, long lines in their wrapped pieces.
    QStringList shownLines() const;
    const QString &DataRoot() const { return m_dataRoot; }
    Ui::Tlogowania_f *ui();


private:
    void buildControls() override;
    QString filePath() const;
    QString memoText() const;

    std::unique_ptr<Ui::Tlogowania_f> m_ui;
    QString m_dataRoot;
};

extern Tlogowania_f *logowania_f;
