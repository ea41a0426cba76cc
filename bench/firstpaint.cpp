// Linked into a program unchanged: when its first window has painted, prints the time since the
// process started and the peak memory, then ends the process (its teardown is not measured).
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double nowMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The runner passes its CLOCK_MONOTONIC reading taken just before spawning us (exact); without
// it the kernel's start time is used, which has clock-tick (10 ms) resolution.
double elapsedSinceStartMs()
{
    if (const char *t0 = std::getenv("BENCH_T0_NS"))
        return nowMs(CLOCK_MONOTONIC) - std::strtod(t0, nullptr) / 1e6;
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) // field 22 is the start time in ticks since boot
        rest >> field;
    return nowMs(CLOCK_BOOTTIME) - std::stod(field) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

QByteArray paintedWindow;

void finish()
{
    const double ms = elapsedSinceStartMs();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_paint_ms=%.2f maxrss_kb=%ld window=%s\n", ms, usage.ru_maxrss,
                paintedWindow.constData());
    std::fflush(nullptr);
    std::_Exit(0);
}

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && !m_seen) {
            m_seen = true;
            paintedWindow = watched->metaObject()->className();
            // Queued: runs once the whole frame (the window and its children) is painted.
            QMetaObject::invokeMethod(qApp, finish, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    qApp->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
