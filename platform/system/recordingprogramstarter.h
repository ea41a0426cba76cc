#pragma once

#include "platform/system/programstarter.h"

#include <QList>
#include <QStringList>

namespace platform {

// Starts nothing; keeps every command line with its split, for tests of the callers. Lines
// longer than the limit are refused as the real starter refuses them, and recorded all the same.
class RecordingProgramStarter : public ProgramStarter
{
public:
    struct Call
    {
        QString commandLine;
        QString program;
        QStringList arguments;
        StartResult result;
    };

    StartResult start(const QString &commandLine) override;

    // What start() answers for lines within the limit (Started unless set).
    void setResult(StartResult result) { m_result = result; }
    const QList<Call> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    QList<Call> m_calls;
    StartResult m_result = StartResult::Started;
};

} // namespace platform
