// The main window's instruction and help texts.
#include "cardfile/contacts/helptexts.h"

namespace cardfile {

// Each string is one displayed line. The empty QString() is a blank line that splits the four
// steps from the paragraph about photographs, mail, documents and tasks.
QStringList instructionLines()
{
    // The list is returned in the order the lines are shown, so reordering the literals reorders
    // the card's text.
    return {
        QStringLiteral("Wpisz swoje dane w opcji \"O mnie\""),
        QStringLiteral("Dodaj do listy kolejny kontakt"),
        QStringLiteral("W poszczególnych polach wpisz odpowiednią informację"),
        QStringLiteral("Zapisz dane przyciskiem \"Zapisz kontakt\""),
        QString(),
        QStringLiteral("Do każdego kontaktu można dołączyć zdjęcie, wysłać do niego"),
        QStringLiteral("pocztę elektroniczną lub odwiedzić jego stronę www."),
        QStringLiteral("Każdy kontakt może mieć własny rejestr dokumentów i kalendarz zadań,"),
        QStringLiteral("a dokumenty KP i KW pozwalają na proste rozliczenia."),
    };
}

// A heading line and a blank line come first. Then come thirteen numbered topics, and each topic
// title is followed by one or more lines that explain it. The longer explanations are split over
// several literals, so each piece stays its own printed or shown line.
QStringList helpLines()
{
    // Entries follow the topic numbers 1 to 13. A new topic needs its title line and its
    // explanation lines added together, in order.
    return {
        QStringLiteral("Velmar"),
        QString(),
        QStringLiteral("1. Dodaj kontakt."),
        QStringLiteral("Przycisk \"Dodaj\" pyta o nazwę i dopisuje nowy kontakt do listy."),
        QStringLiteral("2. Usuwanie kontaktu."),
        QStringLiteral("Zaznacz kontakt na liście i naciśnij \"Usuń\"."),
        QStringLiteral("3. Notaki."),
        QStringLiteral("Do każdego kontaktu możesz prowadzić własne notatki i uwagi."),
        QStringLiteral("4. Terminarz."),
        QStringLiteral("Terminarz pomaga planować czas pracy dzień po dniu."),
        QStringLiteral("5. Drukuj"),
        QStringLiteral("Przycisk \"Drukuj\" drukuje listę kontaktów."),
        QStringLiteral("6. Karta kontaktów."),
        QStringLiteral("Karta zawiera dane adresowe kontaktu."),
        QStringLiteral("Po wpisaniu danych zapisz je przyciskiem \"Zapisz kontakt\"."),
        QStringLiteral("7. Adresowanie kopert"),
        QStringLiteral("Koperty są adresowane na adres z karty kontaktu."),
        QStringLiteral("8. Poczta elektroniczna."),
        QStringLiteral("List elektroniczny jest przygotowywany na adres e-mail z karty."),
        QStringLiteral("9. Do karty kontaktów można dołączyć zdjęcie."),
        QStringLiteral("Zdjęcie w formacie JPEG dołączasz przyciskiem \"Szukaj zdjęcia\"."),
        QStringLiteral("Aby usunąć zdjęcie, wybierz obrazek początkowy z folderu LOGO."),
        QStringLiteral("10 Zmiana kontaktu."),
        QStringLiteral("Przycisk \"Zmień\" zmienia nazwę widoczną na liście, nie zmieniając danych."),
        QStringLiteral("11. Dokumenty Kp i Kw."),
        QStringLiteral("Dokumenty kasowe Kp i Kw służą do prostych rozliczeń."),
        QStringLiteral("12. Rejestr dokumentów."),
        QStringLiteral("Dla każdego kontaktu możesz prowadzić listę dokumentów z dowolnego"),
        QStringLiteral("miejsca na dysku, przeglądać ją, dopisywać i usuwać pozycje."),
        QStringLiteral("13. Kalendarz czynności."),
        QStringLiteral("Zadania z terminami prowadzisz dla każdego kontaktu; czytnik zadań"),
        QStringLiteral("pokazuje je na najbliższy tydzień, miesiąc lub dowolny okres."),
    };
}

} // namespace cardfile
