// The administrator tools: the two clean-ups and the update check.
#pragma once

#include "platform/ui/lazywindow.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class Tnarzedzia_f;
}

// The administrator tools: clearing the run history or the archive register, and the check
// for a newer version on the maker's download server.
class Tnarzedzia_f : public platform::LazyWindow
{
    Q_OBJECT
public:
    explicit Tnarzedzia_f(QWidget *parent = nullptr);
    ~Tnarzedzia_f() override;

    void FormCreate();
    void op3Click();
    void op4Click();
    void SpeedButton2Click(); // Wykonaj operację
    void SpeedButton3Click(); // Sprawdź aktualizację
    void SpeedButton1Click(); // Powrót

    const QString &Folder() const { return m_folder; }
    Ui::Tnarzedzia_f *ui();

private:
    void buildControls() override;

    std::unique_ptr<Ui::Tnarzedzia_f> m_ui;
    QString m_folder;
};

extern Tnarzedzia_f *narzedzia_f;

namespace cardfile {
// The version file is three short lines; a server sending more fails as a failed download.
constexpr qint64 maxUpdateInfoBytes = 64 * 1024;
// Every message of the update check is held to this many characters before it is shown: the
// note comes from the server and would otherwise stretch the box past the screen.
constexpr int maxUpdateMessageLength = 200;

// What the update check says for the downloaded lines and the installed code; empty when it
// says nothing.
QString updateMessage(const QString &installed, const QString &latest, const QString &kind,
                      const QString &note, const QString &makerWebAddress);
} // namespace cardfile
