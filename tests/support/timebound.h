#pragma once

// How long a test waits for another process. The bounds in the tests hold on an idle machine;
// E2E_TIME_FACTOR (default 1, as for the journeys: tests/e2e/e2e_time.py) scales them, so a
// loaded machine makes a run slower, never red.

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <climits>

namespace testsupport {

inline int boundMs(int ms)
{
    static const double factor = [] {
        bool ok = false;
        const double f = qEnvironmentVariable("E2E_TIME_FACTOR").toDouble(&ok);
        return ok && f > 0 ? f : 1.0;
    }();
    return int(std::min(ms * factor, double(INT_MAX)));
}

} // namespace testsupport
