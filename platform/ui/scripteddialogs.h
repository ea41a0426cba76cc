/*
 * Declares a Dialogs implementation that a test scripts with the static factory helpers, queueing
 * answers in the order the boxes will come up; each dialog call then consumes one answer from the
 * front. After the code under test has run, the test reads shown(), problems() and pending() to
 * check which boxes appeared, whether any box lacked a fitting answer, and whether an answer was
 * left unused. clear() empties those three between scenarios.
 */
#pragma once

#include "platform/ui/dialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace platform {

// Dialogs for tests: answers come from a queue, every box is recorded.
class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Information, Question, YesNo, Input, OpenFile, SaveFile, Print, Font, Error };

    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    // accept decides the boolean result and whether text or font is handed back; kind must match
    // the box that consumes the answer, or take logs a problem and refuses.
    struct Answer {
        Kind kind;
        bool accept = true;
        QString text;
        FontChoice font;
    };

    // ok() fits information boxes, while yes and no default to the question box, so a YesNo box
    // needs the kind passed explicitly, as in no(Kind::YesNo).
    static Answer ok() { return {Kind::Information, true, {}, {}}; }
    static Answer yes(Kind kind = Kind::Question) { return {kind, true, {}, {}}; }
    static Answer no(Kind kind = Kind::Question) { return {kind, false, {}, {}}; }
    static Answer input(const QString &text) { return {Kind::Input, true, text, {}}; }
    static Answer cancel(Kind kind) { return {kind, false, {}, {}}; }
    // Serves both OpenFile and SaveFile, hence the kind argument; path becomes the returned
    // string.
    static Answer file(Kind kind, const QString &path) { return {kind, true, path, {}}; }
    static Answer print(bool accept) { return {Kind::Print, accept, {}, {}}; }
    static Answer font(const FontChoice &choice) { return {Kind::Font, true, {}, choice}; }

    void queue(const Answer &answer) { m_answers.push_back(answer); }

    const std::vector<Shown> &shown() const { return m_shown; }
    // Boxes that found no answer, or an answer of another kind, described for a test message.
    const QStringList &problems() const { return m_problems; }
    std::size_t pending() const { return m_answers.size(); }
    void clear();

    // What a dialog got preloaded with, for asserting on it.
    const FontChoice &lastFontShown() const { return m_lastFont; }
    const FileDialogOptions &lastFileOptions() const { return m_lastFileOptions; }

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

private:
    Answer take(Kind kind, const QString &title, const QString &text);
    std::optional<QString> takeText(Kind kind, const QString &title, const QString &text);

    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
    QStringList m_problems;
    FontChoice m_lastFont;
    FileDialogOptions m_lastFileOptions;
};

} // namespace platform
