// real_loads.h - real loads for a headless run: the player's recording loader hands every load
// it has no answer for to a curl loader, and before each frame step the player waits for the
// loads in flight and hands them over. So a load started in one frame step arrives in the next,
// as if the network answered at once: a run sees its results at the same simulated time
// whatever the network's speed, and its screenshots stay repeatable. A server that never
// answers holds the run up to the load's timeout, then the load fails.
// Depends on: headless_player.h, platform/shared/curl_loader.h.
#pragma once

#include "platform/shared/curl_loader.h"
#include "platform/headless/headless_player.h"

namespace ll {

class RealLoads {
public:
    // Hooks into `player` (its loader's forwarding and its before-step call) until destroyed.
    explicit RealLoads(HeadlessPlayer& player, CurlLoader::Limits limits = {});
    ~RealLoads();
    RealLoads(const RealLoads&) = delete;
    RealLoads& operator=(const RealLoads&) = delete;

private:
    HeadlessPlayer& m_player;
    CurlLoader m_curl;
};

}  // namespace ll
