// The current run and the run history it records.
#pragma once

#include "cardfile/admin/adminrecords.h"

#include <QString>

namespace cardfile {

// The current run as the start-up prepared it, and the shared RunHistory buffer.
struct RunState {
    RunHistory buffer;
    QString thisRunDate;
    QString thisRunTime;
    int thisRunCount = 0;
    QString thisRunCountText;
};
RunState &runState();

// Reads (creating when missing) current directory + "/Admini/historia.dat" and prepares this
// run's date, time and count.
void prepareRun();
// Rewrites current directory + "/Admini/historia.dat" with this run.
void recordRun();

} // namespace cardfile
