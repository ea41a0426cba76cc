/*
 * Counts each question and answers with the value it was last set to.
 */
#include "platform/system/forcedonlinetest.h"

namespace platform {

bool ForcedOnlineTest::isOnline()
{
    ++m_calls;
    return m_online;
}

} // namespace platform
