// Tests of the command lines of the companion programs, built from a contact's fields.
#include "cardfile/contacts/companions.h"

#include <gtest/gtest.h>

using namespace cardfile::companions;

// Each case pairs a built command line with its expected text. The leading identifier of the list
// text names the companion's file: "007 Drukarnia" gives 007.kom. Empty fields still leave their
// separating blanks.
TEST(Companions, CommandLines)
{
    const struct {
        QString line;
        const char *expected;
    } cases[] = {
        {QString::fromUtf8(kPlanner), "terminy.exe \"Fenwary\""},
        {notes("007 Drukarnia"), "jotter.exe \"007 Drukarnia\" 007"},
        {comments("007 Drukarnia", "", ""), "remarkpad.exe 007.kom \"Komentarze dla:   \""},
        {comments("012 X", "Jan Nowak", "Nowak sp."), "remarkpad.exe 012.kom \"Komentarze dla: Jan Nowak Nowak sp. \""},
        {documents("012 X", "Jan", "Firma"), "docledger.exe 012.lis \"Rejestr dokumentów dla: Jan Firma \""},
        // The first part keeps both of its blanks: quote, name, blank, institution, blank, quote.
        {tasks("007 Drukarnia", "", "", "", ""), "taskpad.exe 007.adr \"  \"  \" \""},
        {tasks("007 D", "Jan", "Firma", "Łódź", "Długa 1"), "taskpad.exe 007.adr \"Jan Firma \"  \"Łódź Długa 1\""},
        {mail("jan@nowak.example"), "mailer.exe jan@nowak.example"},
        {QString::fromUtf8(kTaskReader), "taskreader.exe *.adr"},
        {QString::fromUtf8(kArchiver), "vaulter.exe"},
        {QString::fromUtf8(kAddressExport), "listdump.exe a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.line, QString::fromUtf8(c.expected));
}

// "mailer.exe " is 11 characters, and with a 300-character address that makes 311. The line is cut
// to its first 200 characters.
TEST(Companions, MailLineIsCutTo200)
{
    const QString address(300, QLatin1Char('a'));
    const QString line = mail(address);
    EXPECT_EQ(line.size(), 200);
    EXPECT_EQ(line, (QStringLiteral("mailer.exe ") + address).left(200));
}

// The line is 20 characters for "taskpad.exe 999.adr ", 64 for the quoted name and institution
// (1+30+1+30+1+1), 2 for the blanks, and 103 for the quoted city and street (1+50+1+50+1). That
// gives 189.
TEST(Companions, TaskLineFromFullStoredFieldsStaysWithin189)
{
    EXPECT_EQ(tasks("999 x", QString(30, 'i'), QString(30, 'n'), QString(50, 'm'), QString(50, 'u')).size(), 189);
}
