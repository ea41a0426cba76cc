// The data root a window works in, with the server folder probe.
#include "cardfile/admin/dataroot.h"

#include "cardfile/admin/adminrecords.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QFile>

namespace cardfile {

namespace SingleRecordFile = platform::SingleRecordFile;

QString serverUnreachableText()
{
    return QStringLiteral("Serwer baz danych nie jest dostępny.\r"
                          "Wlącz serwer lub sprawdź połączenia sieci a następnie ponownie uruchom program.\r"
                          "\r"
                          "Czy anulować połączenie sieciowe i przełączyć się w tryb lokalny ?");
}

// A missing siec.dat is first created with mode 1 and the current directory. Mode 1 then gives the
// local path, mode 2 the server path, and any other mode keeps the current directory.
QString ResolveDataRoot(bool probeServer)
{
    const QString current = platform::currentDirectory();
    QString root = current;
    const QString settingsPath = platform::dataPath(root, QStringLiteral("\\Admini\\siec.dat"));
    if (!platform::fileExists(settingsPath)) {
        NetworkSettings fresh;
        fresh.setMode(1);
        fresh.setLocalPath(current);
        SingleRecordFile::write(settingsPath, fresh.record);
    }
    NetworkSettings settings;
    SingleRecordFile::read(settingsPath, settings.record);
    // When the field holds the current directory as storing would cut it to 200, the current
    // directory itself is used. A folder the field cannot hold exactly still resolves to itself
    // instead of the cut text.
    if (settings.mode() == 1)
        root = settings.localPathIsStoredFormOf(current) ? current : settings.localPath();
    else if (settings.mode() == 2)
        root = settings.serverPath();

    // Only server mode, and only when probing is asked for, reaches the reachability test.
    if (!probeServer || settings.mode() != 2)
        return root;

    // Opening the server's own settings file is the test of reach; no error box for it.
    QFile probe(platform::dataPath(root.isEmpty() ? QStringLiteral("/") : root,
                                   QStringLiteral("\\Admini\\siec.dat")));
    if (probe.open(QIODevice::ReadOnly)) {
        probe.close();
        return root;
    }
    platform::Dialogs &dialogs = platform::dialogs();
    // Yes rewrites the local siec.dat with mode 1, keeping the server path, and asks for a
    // restart. Either answer then ends the process.
    if (dialogs.yesNo(QStringLiteral("Informacja"), serverUnreachableText())) {
        settings.setMode(1);
        SingleRecordFile::write(platform::dataPath(current, QStringLiteral("\\Admini\\siec.dat")),
                                settings.record);
        dialogs.information(QStringLiteral("Uruchom ponownie program"));
    }
    platform::endProcess(0);
    return current;
}

} // namespace cardfile
