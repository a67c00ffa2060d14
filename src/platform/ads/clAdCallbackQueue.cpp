/*
 * Stamps each callback with its due time and posting frame, and on delivery splits the entries
 * into due and waiting lists that both keep posting order.
 */
#include "src/platform/ads/clAdCallbackQueue.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Time.h"

void clAdCallbackQueue::mPost(double aDelaySeconds, std::function<void()> aCallback) {
    pEntries.push_back({engine::Time::realTimeSinceStart() + std::max(0.0, aDelaySeconds), engine::Time::frameCount(),
                        std::move(aCallback)});
}

void clAdCallbackQueue::mDeliverDue() {
    const double now = engine::Time::realTimeSinceStart();
    const uint64_t frame = engine::Time::frameCount();
    std::vector<stEntry> running, waiting;
    for (stEntry& e : pEntries)
        (e.pPostedInFrame < frame && e.pDue <= now ? running : waiting).push_back(std::move(e));
    // What the callbacks post lands behind what waits already.
    pEntries.swap(waiting);
    // These run from a local list, so a callback that posts again cannot disturb the loop.
    for (stEntry& e : running) e.pRun();
}
