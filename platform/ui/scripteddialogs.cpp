/*
 * Lets tests play the user of every dialog. Each dialog call goes through take, which first
 * records the box in m_shown and then pops the next queued answer; its accept flag, text or font
 * becomes the dialog's result. Error boxes are recorded but never consume an answer, and they
 * always count as accepted. A missing answer, or one whose kind differs from the box, is logged in
 * m_problems and treated as a refusal, so a test reads problems() afterwards instead of the run
 * failing at the dialog.
 */
#include "platform/ui/scripteddialogs.h"

namespace platform {

void ScriptedDialogs::clear()
{
    m_answers.clear();
    m_shown.clear();
    m_problems.clear();
}

ScriptedDialogs::Answer ScriptedDialogs::take(Kind kind, const QString &title, const QString &text)
{
    m_shown.push_back({kind, title, text});
    if (kind == Kind::Error)
        return {kind, true, {}, {}};
    if (m_answers.empty()) {
        m_problems << QStringLiteral("no answer for \"%1\": %2").arg(title, text);
        return {kind, false, {}, {}};
    }
    Answer answer = m_answers.front();
    m_answers.pop_front();
    // The mismatched answer has already been popped, so the boxes after this one do not shift onto
    // it.
    if (answer.kind != kind) {
        m_problems << QStringLiteral("answer of another kind for \"%1\": %2").arg(title, text);
        return {kind, false, {}, {}};
    }
    return answer;
}

void ScriptedDialogs::information(const QString &text)
{
    take(Kind::Information, QStringLiteral("Informacja"), text);
}

bool ScriptedDialogs::question(const QString &text)
{
    return take(Kind::Question, QStringLiteral("Pytanie"), text).accept;
}

bool ScriptedDialogs::yesNo(const QString &title, const QString &text)
{
    return take(Kind::YesNo, title, text).accept;
}

std::optional<QString> ScriptedDialogs::takeText(Kind kind, const QString &title, const QString &text)
{
    const Answer a = take(kind, title, text);
    if (!a.accept)
        return std::nullopt;
    return a.text;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString &caption, const QString &prompt,
                                                 const QString &text)
{
    // Prompt and preset text are joined with a newline so that both show up in the recorded text.
    return takeText(Kind::Input, caption, prompt + QLatin1Char('\n') + text);
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogOptions &options)
{
    m_lastFileOptions = options;
    return takeText(Kind::OpenFile, options.title, options.filter);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogOptions &options)
{
    m_lastFileOptions = options;
    return takeText(Kind::SaveFile, options.title, options.filter);
}

bool ScriptedDialogs::printDialog(Printer &)
{
    return take(Kind::Print, QStringLiteral("Drukuj"), {}).accept;
}

bool ScriptedDialogs::fontDialog(FontChoice &font)
{
    m_lastFont = font;
    // The incoming font name becomes the recorded text, and the caller's font is overwritten only
    // when the answer accepts.
    const Answer a = take(Kind::Font, QStringLiteral("Czcionka"), font.name);
    if (!a.accept)
        return false;
    font = a.font;
    return true;
}

void ScriptedDialogs::errorBox(const QString &text)
{
    take(Kind::Error, QStringLiteral("Błąd"), text);
}

} // namespace platform
