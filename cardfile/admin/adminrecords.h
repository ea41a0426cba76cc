// The administration records: data root, run history, version, company data, archiver list.
#pragma once

#include "platform/files/record.h"
#include "platform/text/countedtext.h"

#include <QString>
#include <array>

namespace cardfile {

// "historia.dat": the start of the last recorded run and the number of recorded runs.
struct RunHistory {
    static constexpr int kSize = 79;
    platform::Record record{kSize};

    QString lastDate() const { return record.text(0, 15); }
    QString lastTime() const { return record.text(16, 15); }
    QString runCount() const { return record.text(32, 15); }
    void setLastDate(const QString &t) { record.setText(0, 15, t); }
    void setLastTime(const QString &t) { record.setText(16, 15, t); }
    void setRunCount(const QString &t) { record.setText(32, 15, t); }
};

// "siec.dat": which folder is the data root.
struct NetworkSettings {
    static constexpr int kSize = 403;
    platform::Record record{kSize};

    std::uint8_t mode() const { return record.byte(0); }
    void setMode(std::uint8_t m) { record.setByte(0, m); }
    QString localPath() const { return record.text(1, 200); }
    void setLocalPath(const QString &p) { record.setText(1, 200, p); }
    QString serverPath() const { return record.text(202, 200); }
    void setServerPath(const QString &p) { record.setText(202, 200, p); }
    // Whether LocalPath holds folder as storing it would write it. A folder the field cannot
    // hold (a letter outside the code page, a path over 200 bytes) is written in a form that
    // names no folder or another one; read back in that folder, it stands for the folder.
    bool localPathIsStoredFormOf(const QString &folder) const
    {
        return localPath() == platform::CountedText::cut(folder, 200);
    }
};

// "firma.dat": the user's six company lines.
struct CompanyData {
    static constexpr int kSize = 306;
    static constexpr int kLineCapacity = 50;
    platform::Record record{kSize};

    QString line(int k) const { return record.text(51 * k, kLineCapacity); }
    void setLine(int k, const QString &t) { record.setText(51 * k, kLineCapacity, t); }
};

// "wer.dat": the installed version code.
struct VersionFile {
    static constexpr int kSize = 11;
    platform::Record record{kSize};

    QString versionCode() const { return record.text(0, 10); }
    void setVersionCode(const QString &t) { record.setText(0, 10, t); }
};

// The program's own version code, compared with the download server's by the update check.
inline const char *const kProgramVersionCode = "27.01";
inline const char *const kProgramVersionLabel = "Wersja 27.01";

// "vaulter_config.dat": the archiver's list of folders below the data directory, each folder
// that exists named with its own letter case.
platform::Record archiveFolderList(const QString &dataDirectory);
constexpr int kArchiveFolderListSize = 10452;
// Writes "vaulter_config.dat" in the data directory; a file that already holds exactly these
// bytes is left as it is, which spares a disk flush at every start.
void writeArchiveFolderList(const QString &dataDirectory);

// The in-memory company lines, one record for the whole program, and where they were loaded.
struct CompanyDataState {
    CompanyData data;
    QString path;
};
CompanyDataState &companyData();

// Fixes the path (current directory + "\ADMINI\firma.dat"), creates a missing file with zero
// bytes and reads it into the in-memory record.
void LoadCompanyData();
// Rewrites the file at the kept path with six lines, each cut to 50, and keeps them in memory.
void StoreCompanyData(const std::array<QString, 6> &lines);

// Creates "\Admini\wer.dat" below the data directory when it is missing.
void createVersionFileWhenMissing(const QString &dataDirectory);

} // namespace cardfile
