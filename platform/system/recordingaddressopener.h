#pragma once

#include "platform/system/addressopener.h"

#include <QList>

namespace platform {

// Opens nothing; keeps every address asked for and what the real opener would have opened
// (empty when the rules refuse it), for tests of the callers.
class RecordingAddressOpener : public AddressOpener
{
public:
    struct Call
    {
        QString address;
        QString opened;
    };

    bool open(const QString &address) override;

    const QList<Call> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    QList<Call> m_calls;
};

} // namespace platform
