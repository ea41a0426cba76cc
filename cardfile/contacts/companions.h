// The command lines of the companion programs, built from a contact's fields.
#pragma once

#include <QString>

// The command lines that hand the selected contact to the suite's other programs.
namespace cardfile::companions {

constexpr int kMaxCommandLine = 200;

inline const char *const kPlanner = "terminy.exe \"Fenwary\"";
inline const char *const kTaskReader = "taskreader.exe *.adr";
inline const char *const kArchiver = "vaulter.exe";
inline const char *const kAddressExport = "listdump.exe a";

// The identifier: the first three characters of the list item.
QString identifier(const QString &item);

QString notes(const QString &item);
QString comments(const QString &item, const QString &imie, const QString &nazwisko);
QString documents(const QString &item, const QString &imie, const QString &nazwisko);
// From the stored fields of the entry, not the edits.
QString tasks(const QString &item, const QString &imie, const QString &nazwisko,
              const QString &miejscowosc, const QString &ulica);
// Cut to 200 characters: the address is the last piece and nothing is quoted.
QString mail(const QString &address);

} // namespace cardfile::companions
