#pragma once

#include <QString>

namespace platform {

// One running copy of a program per data folder: the copy that runs holds ".<program>.lock"
// in the folder, so a second copy cannot write over what the first one keeps in memory.
// The hold is the kernel's advisory lock on the file, which ends with its holder however it
// ends; a file left by a copy that no longer runs (killed, power loss) holds nothing, whatever
// process id it names, and is taken over.
class ProgramLock
{
public:
    enum class Outcome {
        Taken,
        HeldByAnother, // a live process holds it
        NotPossible,   // the folder cannot hold a lock file (missing, no room)
    };

    ProgramLock(const QString &folder, const QString &program);
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    static QString fileName(const QString &program);
    QString path() const { return m_path; }

    Outcome take();
    void release();

    // From now on a termination signal (SIGTERM, SIGINT, SIGHUP) removes this lock's file
    // before the signal ends the process; one lock per process can be so guarded.
    void releaseOnTerminationSignals();

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace platform
