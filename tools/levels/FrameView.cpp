/*
 * Finds where a barrier first covers a track by comparing neighbouring frames; in frame 0 any
 * barrier counts as arriving.
 */
#include "FrameView.h"

namespace levels {

void markArrivals(Views& views) {
    for (size_t f = 0; f < views.size(); ++f)
        for (size_t t = 0; t < kPlayTracks; ++t)
            views[f].barrierArrives[t] = views[f].barrier[t] && (f == 0 || !views[f - 1].barrier[t]);
}

}  // namespace levels
