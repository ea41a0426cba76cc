// The administration records: data root, run history, version, company data, archiver list.
#include "cardfile/admin/adminrecords.h"

#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"

#include <QFile>
#include <QFileInfo>

namespace cardfile {

using platform::dataPath;
namespace SingleRecordFile = platform::SingleRecordFile;

platform::Record archiveFolderList(const QString &dataDirectory)
{
    static const char *const folders[] = {"Docledger", "Taskpad",  "Admini",    "Dokumenty",
                                          "Komentarze", "Koperta", "Koperty",   "Logo",
                                          "Notatki",   "Terminarz", "Uwaga"};
    platform::Record record(kArchiveFolderListSize);
    const QString sep = QStringLiteral("/");
    record.setText(0, 200, dataDirectory + sep);
    int k = 1;
    // The archiver looks names up as written, with regard to case: give it each folder's
    // name as it is on disk, the one the suite's own paths resolve to.
    for (const char *folder : folders)
        record.setText(201 * k++, 200, dataPath(dataDirectory, QLatin1String(folder)) + sep + "*.*");
    record.setText(201 * 51, 200, dataDirectory);
    return record;
}

void writeArchiveFolderList(const QString &dataDirectory)
{
    const platform::Record record = archiveFolderList(dataDirectory);
    const QString path = dataPath(dataDirectory, QStringLiteral("vaulter_config.dat"));
    if (platform::fileExists(path)) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && existing.size() == record.size()
            && existing.readAll() == record.bytes())
            return;
    }
    SingleRecordFile::write(path, record);
}

CompanyDataState &companyData()
{
    static CompanyDataState state;
    return state;
}

void LoadCompanyData()
{
    CompanyDataState &state = companyData();
    state.path = dataPath(platform::currentDirectory(), QStringLiteral("\\ADMINI\\firma.dat"));
    if (!QFileInfo::exists(state.path))
        SingleRecordFile::write(state.path, platform::Record(CompanyData::kSize));
    SingleRecordFile::read(state.path, state.data.record);
}

void StoreCompanyData(const std::array<QString, 6> &lines)
{
    CompanyDataState &state = companyData();
    CompanyData data;
    for (int k = 0; k < 6; ++k)
        data.setLine(k, lines[std::size_t(k)]);
    // A file that cannot be written leaves the lines in memory as they were.
    SingleRecordFile::write(state.path, data.record);
    state.data = data;
}

void createVersionFileWhenMissing(const QString &dataDirectory)
{
    const QString path = dataPath(dataDirectory, QStringLiteral("\\Admini\\wer.dat"));
    if (platform::fileExists(path))
        return;
    VersionFile file;
    file.setVersionCode(QString::fromLatin1(kProgramVersionCode));
    SingleRecordFile::write(path, file.record);
}

} // namespace cardfile
