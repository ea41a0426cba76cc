/*
 * Applies the same addressToOpen() rules as the real opener and records the request with its
 * result. Answers true when the rules yield an address.
 */
#include "platform/system/recordingaddressopener.h"

#include "platform/system/addressrules.h"

namespace platform {

bool RecordingAddressOpener::open(const QString &address)
{
    const QString opened = addressToOpen(address);
    m_calls.append({address, opened});
    return !opened.isEmpty();
}

} // namespace platform
