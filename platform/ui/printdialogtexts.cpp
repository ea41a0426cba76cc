/*
 * Supplies Polish for a fixed set of Qt print-dialog texts. translate() first checks that the
 * context belongs to printing, then looks the English source text up in a static table. Anything
 * else gets an empty string, and the translation lookup takes that as no answer and asks the next
 * catalogue. The disambiguation and plural count play no part, so one entry serves every form of a
 * text.
 */
#include "platform/ui/printdialogtexts.h"

#include <QHash>

#include <cstring>

namespace platform {

namespace {

// The print dialog, its options, the printer's properties and the page setup.
bool isPrintContext(const char *context)
{
    // Compared as prefixes, so any context starting with one of these counts; for example
    // "QPrintDialog" matches "QPrint".
    for (const char *prefix : {"QPrint", "QPage", "QUnixPrint", "QCups", "QCUPS", "QPPD",
                               "QAbstractPrint", "Print Device"}) {
        // Only the prefix's own length is compared, so a context shorter than the prefix reaches
        // its terminating null first and fails.
        if (std::strncmp(context, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

// Built once, on the first call, and shared afterwards; C++ guarantees this static is initialised
// only once even across threads. The keys are the exact English source texts, so a text that
// differs in a single character finds nothing.
const QHash<QByteArray, QString> &texts()
{
    static const QHash<QByteArray, QString> table = {
        {"Pages", QStringLiteral("Strony")},
        {"Specify pages or ranges separated by commas. Ranges are specified by two numbers "
         "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         QStringLiteral("Podaj strony lub zakresy stron oddzielone przecinkami. Zakres to dwie "
                        "liczby połączone łącznikiem, np. 3,5-7,9 drukuje strony 3, 5, 6, 7 i 9.")},
        {"Invalid Pages Definition", QStringLiteral("Błędnie podane strony")},
        {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, "
         "'-' to define ranges and make sure ranges do not intersect with each other.",
         QStringLiteral("%1 nie jest poprawnym zapisem stron. Strony i zakresy oddziel "
                        "przecinkami (','), zakres zapisz z łącznikiem ('-'), a zakresy nie mogą "
                        "na siebie zachodzić.")},
        {"Advanced", QStringLiteral("Zaawansowane")},
        {"Advanced Option Conflicts", QStringLiteral("Sprzeczne opcje zaawansowane")},
        {"There are conflicts in some options. Please fix them.",
         QStringLiteral("Niektóre opcje są ze sobą sprzeczne. Popraw je.")},
        {"Page Setup Conflicts", QStringLiteral("Sprzeczne ustawienia strony")},
        {"Duplex Settings Conflicts", QStringLiteral("Sprzeczne ustawienia druku dwustronnego")},
        {"Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\n"
         "Please turn one of those options off.",
         QStringLiteral("Opcji „Ilość stron na kartce” i „Zestaw stron” nie można użyć "
                        "razem.\nWyłącz jedną z nich.")},
        {"Double Sided Printing", QStringLiteral("Druk dwustronny")},
        {"Off", QStringLiteral("Wyłączony")},
        {"Long side binding", QStringLiteral("Zszycie wzdłuż dłuższej krawędzi")},
        {"Short side binding", QStringLiteral("Zszycie wzdłuż krótszej krawędzi")},
        {"Job Options", QStringLiteral("Opcje zadania")},
        {"Print current page", QStringLiteral("Drukuj bieżącą stronę")},
        {"Print selection", QStringLiteral("Drukuj zaznaczenie")},
        {"Unable to load printer plugin", QStringLiteral("Nie można wczytać obsługi drukarek")},
        // Qt's catalogue leaves the English "to" in these.
        {"Day (06:00 to 17:59)", QStringLiteral("Dzień (06:00–17:59)")},
        {"Night (18:00 to 05:59)", QStringLiteral("Noc (18:00–05:59)")},
        {"Second Shift (16:00 to 23:59)", QStringLiteral("Druga zmiana (16:00–23:59)")},
        {"Third Shift (00:00 to 07:59)", QStringLiteral("Trzecia zmiana (00:00–07:59)")},
        // Paper sources and output bins of a printer's driver.
        {"Auto", QStringLiteral("Automatycznie")},
        {"Upper", QStringLiteral("Górny")},
        {"Lower", QStringLiteral("Dolny")},
        {"Middle", QStringLiteral("Środkowy")},
        {"Manual", QStringLiteral("Ręczny")},
        {"Envelope", QStringLiteral("Koperta")},
        {"Tractor", QStringLiteral("Traktor")},
        {"Cassette", QStringLiteral("Kaseta")},
        {"Rear", QStringLiteral("Tylny")},
        {"Banner page at start", QStringLiteral("Strona oddzielająca na początku")},
        {"Banner page at end", QStringLiteral("Strona oddzielająca na końcu")},
        {"CUPS Banner page", QStringLiteral("Strona oddzielająca")},
    };
    return table;
}

} // namespace

QString PrintDialogTexts::translate(const char *context, const char *sourceText,
                                    const char *disambiguation, int n) const
{
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    // A null context or source, and any text outside printing, get an empty string. This keeps
    // short words such as "Auto" or "Off" untouched in the programs' own windows.
    if (!context || !sourceText || !isPrintContext(context))
        return {};
    // value() returns an empty QString for a missing key, which the lookup treats as no
    // translation.
    return texts().value(QByteArray(sourceText));
}

} // namespace platform
