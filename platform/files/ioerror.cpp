/*
 * Builds the input/output exception, turning a code, an operation and a path into a Polish
 * message. The constructor formats that message once into m_what, so what() returns a pointer that
 * lives as long as the error. codeFromErrno maps a POSIX errno onto the classic codes.
 */
#include "platform/files/ioerror.h"

#include <QFileInfo>

#include <cerrno>

namespace platform {

// message() reads m_code, m_operation and m_path, which are declared before m_what and so are
// initialised first; declaring m_what earlier would format unset members.
IoError::IoError(int code, Operation operation, QString path)
    : m_code(code), m_operation(operation), m_path(std::move(path)),
      m_what(message().toStdString())
{
}

QString operationName(IoError::Operation operation)
{
    switch (operation) {
    case IoError::Operation::Open: return QStringLiteral("otwarcie");
    case IoError::Operation::Read: return QStringLiteral("odczyt");
    case IoError::Operation::Write: return QStringLiteral("zapis");
    case IoError::Operation::Rename: return QStringLiteral("zmiana nazwy");
    case IoError::Operation::Delete: return QStringLiteral("usunięcie");
    case IoError::Operation::ChangeDirectory: return QStringLiteral("zmiana katalogu");
    }
    // This line is reached only for a value outside the six enumerators, which gets an empty name.
    return {};
}

QString ioCodeDescription(int code)
{
    switch (code) {
    case 2: return QStringLiteral("nie znaleziono pliku");
    case 3: return QStringLiteral("nie znaleziono ścieżki");
    case 4: return QStringLiteral("zbyt wiele otwartych plików");
    case 5: return QStringLiteral("odmowa dostępu");
    case 100: return QStringLiteral("odczyt poza końcem pliku");
    case 101: return QStringLiteral("błąd zapisu na dysku");
    case 102: return QStringLiteral("plik nie przypisany");
    case 103: return QStringLiteral("plik nie otwarty");
    default: return QStringLiteral("błąd wejścia/wyjścia");
    }
}

QString IoError::message() const
{
    // The first arg fills %1 with the number, and the three-string arg fills %2, %3 and %4 in one
    // pass. For example, code 5 gives "(odmowa dostępu)" after the number.
    return QStringLiteral("Błąd wejścia/wyjścia %1 (%2).\nOperacja: %3\nPlik: %4")
        .arg(m_code)
        .arg(ioCodeDescription(m_code), operationName(m_operation), m_path);
}

int IoError::codeFromErrno(int error, const QString &path)
{
    switch (error) {
    case ENOENT: {
        // ENOENT alone does not tell a missing file from a missing folder. If the parent folder
        // exists, the file is missing (2); otherwise the path is (3).
        const QFileInfo parent(QFileInfo(path).absolutePath());
        return parent.isDir() ? FileNotFound : PathNotFound;
    }
    case ENOTDIR:
        return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return AccessDenied;
    case EMFILE:
    case ENFILE:
        return 4;
    default:
        // Any other errno, such as ENOSPC or EIO, becomes 101, even when an open or a read failed.
        return DiskWriteError;
    }
}

} // namespace platform
