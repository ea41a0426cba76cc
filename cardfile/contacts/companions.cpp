// The command lines of the companion programs, built from a contact's fields.
#include "cardfile/contacts/companions.h"

namespace cardfile::companions {

// Returns fewer than three characters when the item is shorter, and the whole item when it is
// empty.
QString identifier(const QString &item)
{
    return item.left(3);
}

QString notes(const QString &item)
{
    // The whole list item goes quoted as the first argument, and its identifier follows unquoted.
    return QStringLiteral("jotter.exe \"%1\" %2").arg(item, identifier(item));
}

QString comments(const QString &item, const QString &imie, const QString &nazwisko)
{
    return QStringLiteral("remarkpad.exe %1.kom \"Komentarze dla: %2 %3 \"")
        .arg(identifier(item), imie, nazwisko);
}

QString documents(const QString &item, const QString &imie, const QString &nazwisko)
{
    return QStringLiteral("docledger.exe %1.lis \"Rejestr dokumentów dla: %2 %3 \"")
        .arg(identifier(item), imie, nazwisko);
}

QString tasks(const QString &item, const QString &imie, const QString &nazwisko,
              const QString &miejscowosc, const QString &ulica)
{
    // Each name pair is quoted as one argument; the name pair keeps a trailing space inside its
    // quotes.
    const QString who = QStringLiteral("\"%1 %2 \"").arg(imie, nazwisko);
    const QString where = QStringLiteral("\"%1 %2\"").arg(miejscowosc, ulica);
    return QStringLiteral("taskpad.exe %1.adr %2  %3").arg(identifier(item), who, where);
}

QString mail(const QString &address)
{
    // The cut applies to the whole line, so after the 11 characters of the program name at most
    // 189 characters of the address survive.
    return (QStringLiteral("mailer.exe ") + address).left(kMaxCommandLine);
}

} // namespace cardfile::companions
