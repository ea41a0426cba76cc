#include "print/czcionki.h"

#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/ui/caption.h"

Tfont_f *font_f = nullptr;

namespace czcionki {
namespace {
struct State {
    FontSettings settings;
    QString name;
    std::int32_t size = 0;
};
State &state()
{
    static State s;
    return s;
}
} // namespace

FontSettings &CurrentSettings() { return state().settings; }
QString &CurrentFontName() { return state().name; }
std::int32_t &CurrentFontSize() { return state().size; }
void resetState() { state() = State(); }

std::int32_t usableFontSize(std::int32_t size)
{
    return size < 0 ? 0 : (size > kMaxFontSize ? kMaxFontSize : size);
}

} // namespace czcionki

namespace {
QString settingsPath(const QString &fileName)
{
    return platform::dataPath(platform::currentDirectory(), QStringLiteral("FONT\\") + fileName);
}
} // namespace

Tfont_f::Tfont_f(QWidget *parent) : QWidget(parent)
{
    platform::setCaption(this, QStringLiteral("Fonty"));
    // The first dialog: Tahoma, 8 points, plain, in the window-text colour.
    m_dialogFont = {QStringLiteral("Tahoma"), 8, 0, 0xFF000008u, false};
}

void Tfont_f::CzytajFonty(const QString &fileName)
{
    const QString path = settingsPath(fileName);
    if (!platform::fileExists(path))
        return;
    platform::SingleRecordFile::read(path, czcionki::CurrentSettings().record);
    czcionki::CurrentFontName() = czcionki::CurrentSettings().Name();
    czcionki::CurrentFontSize() = czcionki::CurrentSettings().Size();
}

void Tfont_f::ZapiszFonty(const QString &fileName)
{
    const QString path = settingsPath(fileName);
    FontSettings &current = czcionki::CurrentSettings();
    if (platform::fileExists(path)) {
        platform::SingleRecordFile::read(path, current.record);
        m_dialogFont = {current.Name(), czcionki::usableFontSize(current.Size()), current.Style(), current.Color(),
                        false};
    }
    platform::FontChoice choice = m_dialogFont;
    if (!platform::dialogs().fontDialog(choice))
        return;
    choice.size = czcionki::usableFontSize(choice.size);
    m_dialogFont = choice;

    // The fillers go out as memory holds them; the record changes only once the file is written.
    FontSettings chosen = current;
    chosen.setColor(choice.color);
    // An unchanged name keeps its bytes as the file had them (a damaged length byte, letters
    // that have no character of their own).
    if (choice.name != current.Name())
        chosen.setName(choice.name);
    chosen.setSize(choice.size);
    chosen.setStyle(choice.style);
    platform::SingleRecordFile::write(path, chosen.record);
    current = chosen;
    czcionki::CurrentFontName() = current.Name();
    czcionki::CurrentFontSize() = current.Size();
}
