#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Callbacks of the advertising service waiting for their moment. Each runs on the main thread,
// in a frame step later than the one it was posted in (never inside the call that posted it), once
// the run's real-time clock has reached its due time; callbacks due together run in the order
// they were posted.
class clAdCallbackQueue {
public:
    void mPost(double aDelaySeconds, std::function<void()> aCallback);
    // Runs what is due now; what those callbacks post waits for a later frame step.
    void mDeliverDue();
    size_t mPending() const { return pEntries.size(); }

private:
    struct stEntry {
        double pDue = 0.0;
        uint64_t pPostedInFrame = 0;
        std::function<void()> pRun;
    };
    std::vector<stEntry> pEntries;
};
