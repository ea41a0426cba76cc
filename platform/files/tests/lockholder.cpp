// A second process for the lock tests: takes a program's lock in a folder, says how it went on
// stdout, then holds it until its stdin closes and ends normally. A third argument "child"
// first starts a program that outlives it (sleep), as the programs started by a holder do,
// and gives its process id on the line after "taken".
#include "platform/files/programlock.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
    pid_t child = 0;
    if (outcome == platform::ProgramLock::Outcome::Taken && argc == 4) {
        // The pipe closes when the child has become the program: only then is it running.
        int started[2];
        if (::pipe2(started, O_CLOEXEC) != 0)
            return 3;
        child = ::fork();
        if (child == 0) {
            ::setsid();
            ::execl("/bin/sleep", "sleep", "60", static_cast<char *>(nullptr));
            (void)!::write(started[1], "x", 1);
            ::_exit(127);
        }
        ::close(started[1]);
        char failed = 0;
        if (child < 0 || ::read(started[0], &failed, 1) != 0)
            return 3;
    }
    std::puts(outcome == platform::ProgramLock::Outcome::Taken           ? "taken"
              : outcome == platform::ProgramLock::Outcome::HeldByAnother ? "held"
                                                                         : "impossible");
    if (child > 0)
        std::printf("%d\n", int(child));
    std::fflush(stdout);
    if (outcome != platform::ProgramLock::Outcome::Taken)
        return 1;
    while (std::getchar() != EOF) {
    }
    return 0;
}
