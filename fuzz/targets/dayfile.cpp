// A day file of the planner ("TERMINARZ/2007-03-05.dat"): 96 slot labels and 96 tasks, shown
// in the grid, counted and printed.
#include "fuzz/support.h"
#include "platform/files/singlerecordfile.h"
#include "terminy/dayplan.h"
#include "terminy/dayprintout.h"

// Loads the fuzz input as a planner day file into a DayPlan's record, then walks slots 1 to
// kSlotCount, reading each slot's time, label and task. Each task must fit kTextCapacity, and the
// non-empty ones are counted. The count goes to the count line, and the labels and tasks go to the
// day printout. The GUI is started once, before any input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    terminy::DayPlan day;
    fuzz::reported([&] {
        platform::SingleRecordFile::readBytes(fuzz::bytesOf(data, size), QStringLiteral("2007-03-05.dat"), day.record);
        QStringList labels, tasks;
        int count = 0;
        for (int row = 1; row <= terminy::kSlotCount; ++row) {
            // The slot time is discarded: the call only runs its decoding on the fuzzed record.
            day.SlotTime(row);
            labels << terminy::slotLabel(row);
            tasks << day.Task(row);
            fuzz::require(tasks.last().size() <= terminy::DayPlan::kTextCapacity, "a task holds 200");
            count += tasks.last().isEmpty() ? 0 : 1;
        }
        terminy::countLine(QStringLiteral("2007-03-05"), count);
        fuzz::usePagePrinter();
        terminy::printDay(QStringLiteral("Fenwary 2007-03-05"), labels, tasks);
    });
    return 0;
}
