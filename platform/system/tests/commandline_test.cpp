/*
 * Checks splitCommandLine() against a table of lines, each with the program and arguments it must
 * give. The rows show the expected rules. Quotes group blanks and can join with neighbouring text,
 * and "" gives an empty argument. Backslashes are special only before a quote, and a quote left
 * open runs to the end. One trailing .exe is dropped from the program name in any letter case.
 */
#include "qtprinters.h"

#include "platform/system/commandline.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct SplitCase
{
    const char *line;
    const char *program;
    QStringList arguments;
};

} // namespace

// Arguments are compared as whole lists, so a missing or extra empty argument fails the row.
TEST(CommandLineTest, SplitsByTheWindowsRules)
{
    // In the raw-string rows backslashes are literal. For example, p a\\"b c" has two backslashes
    // before a quote: they become one, and the quote opens a group, giving a\b c.
    const SplitCase cases[] = {
        {R"(terminy.exe "Fenwary")", "terminy", {"Fenwary"}},
        {R"(JOTTER.EXE "007 Drukarnia" 007)", "JOTTER", {"007 Drukarnia", "007"}},
        {"calc.Exe", "calc", {}},
        {"notes.exec a", "notes.exec", {"a"}},
        {"p.exe.exe", "p.exe", {}},
        {R"(taskpad.exe 007.adr " "  " ")", "taskpad", {"007.adr", " ", " "}},
        {R"(remarkpad.exe 007.kom "Komentarze dla:   ")", "remarkpad", {"007.kom", "Komentarze dla:   "}},
        {"mailer.exe Jan Nowak <jan@example.pl>", "mailer", {"Jan", "Nowak", "<jan@example.pl>"}},
        {"taskreader.exe *.adr", "taskreader", {"*.adr"}},
        {"  vaulter.exe  ", "vaulter", {}},
        {"p\ta\t\tb", "p", {"a", "b"}},
        {R"("my tools/notes.exe" a)", "my tools/notes", {"a"}},
        {R"(my" "prog x)", "my prog", {"x"}},
        {R"("C:\Program Files\x.exe")", R"(C:\Program Files\x)", {}},
        {"", "", {}},
        {"   ", "", {}},
        {R"("" a)", "", {"a"}},
        {R"(p a "" b)", "p", {"a", "", "b"}},
        {R"(p "a b"c d)", "p", {"a bc", "d"}},
        {R"(p "a""b")", "p", {"a\"b"}},
        {R"(p "open end)", "p", {"open end"}},
        {R"(p a\\b)", "p", {R"(a\\b)"}},
        {R"(p a\"b)", "p", {R"(a"b)"}},
        {R"(p a\\"b c")", "p", {R"(a\b c)"}},
        {R"(p a\\\"b)", "p", {R"(a\"b)"}},
        {R"(p "a\\" b)", "p", {R"(a\)", "b"}},
        {R"(p a\)", "p", {R"(a\)"}},
        {"terminy \"Żółw ąę\"", "terminy", {"Żółw ąę"}},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLine split = splitCommandLine(QString::fromUtf8(c.line));
        EXPECT_EQ(split.program, QString::fromUtf8(c.program));
        EXPECT_EQ(split.arguments, c.arguments);
    }
}
