#pragma once

#include "platform/system/onlinetest.h"

namespace platform {

// Answers what it is told, for tests of the callers.
class ForcedOnlineTest : public OnlineTest
{
public:
    explicit ForcedOnlineTest(bool online = true) : m_online(online) {}

    bool isOnline() override;
    void setOnline(bool online) { m_online = online; }
    int calls() const { return m_calls; }

private:
    bool m_online;
    int m_calls = 0;
};

} // namespace platform
