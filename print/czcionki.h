#pragma once

#include "print/fontsettings.h"
#include "platform/ui/dialogs.h"

#include <QWidget>

// The font-settings service. The window is never shown; it carries the font dialog's state.
class Tfont_f : public QWidget
{
    Q_OBJECT
public:
    explicit Tfont_f(QWidget *parent = nullptr);

    void FormCreate() {}

    // Loads "FONT\" + fileName below the current directory; a missing file changes nothing.
    static void CzytajFonty(const QString &fileName);
    // The font dialog, preloaded from the file; OK saves the choice.
    void ZapiszFonty(const QString &fileName);

    // What the dialog shows when no file preloads it: the last choice of this run.
    const platform::FontChoice &FontDialog1() const { return m_dialogFont; }

private:
    platform::FontChoice m_dialogFont;
};

extern Tfont_f *font_f;

// The service's state, one set per program.
namespace czcionki {
FontSettings &CurrentSettings();
QString &CurrentFontName();
std::int32_t &CurrentFontSize();
// The size the printouts, the editor memo and the planner grid use for a stored size: a
// hand-made or damaged file may hold any value, and size + 5 or a device height must not
// overflow. 0 stays the default height. The record itself keeps what the file holds.
constexpr std::int32_t kMaxFontSize = 512;
std::int32_t usableFontSize(std::int32_t size);
// Back to the state at program start (tests).
void resetState();
constexpr const char *kFileName = "font_mavisto.dat";
} // namespace czcionki
