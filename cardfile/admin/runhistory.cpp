// The current run and the run history it records.
#include "cardfile/admin/runhistory.h"

#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/text/datetimetext.h"

#include <QDateTime>

namespace cardfile {
namespace {

// Resolved against the current directory at each call, so prepareRun and recordRun use whatever
// directory is current when each runs.
QString historyPath()
{
    return platform::dataPath(platform::currentDirectory(), QStringLiteral("/Admini/historia.dat"));
}

// Leading blanks, a sign, decimal digits; reading stops at anything else.
int leadingDecimal(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    std::int64_t value = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i)
        value = std::min<std::int64_t>(value * 10 + (text.at(i).unicode() - '0'), INT32_MAX);
    return int(negative ? -value : value);
}

} // namespace

RunState &runState()
{
    static RunState state;
    return state;
}

void prepareRun()
{
    RunState &state = runState();
    const QString path = historyPath();
    if (!platform::fileExists(path))
        platform::SingleRecordFile::write(path, platform::Record(RunHistory::kSize));
    // Cleared before the read so that bytes from an earlier call do not stay in the shared buffer.
    state.buffer.record.fill('\0');
    platform::SingleRecordFile::read(path, state.buffer.record);
    const QDateTime now = QDateTime::currentDateTime();
    state.thisRunDate = platform::shortDateText(now.date());
    state.thisRunTime = platform::longTimeText(now.time());
    const int last = leadingDecimal(state.buffer.runCount());
    // An empty or unreadable count gives 0, so this run is counted 1. A count already at INT32_MAX
    // stays there rather than wrapping.
    state.thisRunCount = last == INT32_MAX ? last : last + 1;
    state.thisRunCountText = QString::number(state.thisRunCount);
}

void recordRun()
{
    RunState &state = runState();
    // Only the three fields are set; the reserved bytes read by prepareRun go back to the file
    // unchanged.
    state.buffer.setLastTime(state.thisRunTime);
    state.buffer.setLastDate(state.thisRunDate);
    state.buffer.setRunCount(state.thisRunCountText);
    platform::SingleRecordFile::write(historyPath(), state.buffer.record);
}

} // namespace cardfile
