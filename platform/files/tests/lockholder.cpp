// A second process for the lock tests: takes a program's lock in a folder, says how it went on
// stdout, then holds it until its stdin closes and ends normally. A third argument "child"
// first starts a program that outlives it (sleep), as the programs started by a holder do.
#include "platform/files/programlock.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "child") == 0))
        return 2;
    platform::ProgramLock lock(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const auto outcome = lock.take();
    if (outcome == platform::ProgramLock::Outcome::Taken)
        lock.releaseOnTerminationSignals();
    std::puts(outcome == platform::ProgramLock::Outcome::Taken           ? "taken"
              : outcome == platform::ProgramLock::Outcome::HeldByAnother ? "held"
                                                                         : "impossible");
    std::fflush(stdout);
    if (outcome != platform::ProgramLock::Outcome::Taken)
        return 1;
    if (argc == 4 && ::fork() == 0) {
        ::setsid();
        ::execl("/bin/sleep", "sleep", "10", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    while (std::getchar() != EOF) {
    }
    return 0;
}
