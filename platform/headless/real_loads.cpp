// real_loads.cpp - the curl loader wired into a headless player.
#include "platform/headless/real_loads.h"

namespace ll {

RealLoads::RealLoads(HeadlessPlayer& player, CurlLoader::Limits limits)
    : m_player(player), m_curl([&player](std::function<void()> fn) { player.post(std::move(fn)); }, limits) {
    m_player.loader().forwardTo(&m_curl);
    m_player.onBeforeStep([this, timeoutMs = limits.timeoutMs] {
        if (m_curl.pending() == 0) return;
        // Every load ends by its timeout; the margin only covers the worker's own delays.
        m_curl.waitUntilIdle(timeoutMs + 1000);
        m_curl.deliver();
    });
}

RealLoads::~RealLoads() {
    m_player.onBeforeStep(nullptr);
    m_player.loader().forwardTo(nullptr);
}

}  // namespace ll
