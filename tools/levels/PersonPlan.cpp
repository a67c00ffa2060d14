#include "PersonPlan.h"

#include <vector>

namespace levels {
namespace {

constexpr int kMostTolerance = 60;

// Counts of frames with a barrier over each track, for any stretch of frames at once.
class BarrierCounts {
public:
    BarrierCounts(const Views& views, bool barriers) {
        for (size_t t = 0; t < kPlayTracks; ++t) {
            sums_[t].assign(views.size() + 1, 0);
            for (size_t f = 0; f < views.size(); ++f)
                sums_[t][f + 1] = sums_[t][f] + (barriers && views[f].barrier[t] ? 1 : 0);
        }
    }
    // No barrier over the track in frames `from` to `to`, both included, all within the views.
    bool clear(int track, int from, int to) const {
        const auto& s = sums_[static_cast<size_t>(track)];
        if (from < 0 || to + 1 >= static_cast<int>(s.size())) return false;
        return from > to || s[static_cast<size_t>(to + 1)] == s[static_cast<size_t>(from)];
    }

private:
    std::array<std::vector<int>, kPlayTracks> sums_;
};

// A tap at `frame` hops from `track` whenever it comes within `shift` frames of it.
bool doorHolds(const Views& views, int track, int frame, int shift) {
    if (frame - shift < 1 || frame + shift >= static_cast<int>(views.size())) return false;
    for (int f = frame - shift; f <= frame + shift; ++f)
        if (!views[static_cast<size_t>(f)].up[static_cast<size_t>(track)]) return false;
    return true;
}

// The piece stands on a track from the frame after the tap that brought it there (or the
// level's first) to the frame of the tap that takes it on; every frame that a shift of either
// tap can add must be free of barriers too.
bool standClear(const BarrierCounts& counts, int track, int arrived, int leaves, int shift) {
    const int from = track == 0 ? 1 : arrived - shift + 1;
    return counts.clear(track, from, leaves + shift);
}

PersonPlan plan(const Views& views, const BarrierCounts& counts, int timeoutFrames, int shift, int minGap) {
    const int frames = static_cast<int>(views.size());
    // reached[k][f]: a tap at frame f can take the piece from track k to k + 1, with every hop
    // before it sound; from[k][f] is the tap before it.
    std::array<std::vector<char>, kPlayTracks> reached;
    std::array<std::vector<int>, kPlayTracks> from;
    for (size_t k = 0; k < kPlayTracks; ++k) {
        reached[k].assign(static_cast<size_t>(frames), 0);
        from[k].assign(static_cast<size_t>(frames), -1);
    }
    for (int g = 1; g < frames; ++g)
        reached[0][static_cast<size_t>(g)] = doorHolds(views, 0, g, shift) && standClear(counts, 0, 0, g, shift);
    for (int k = 1; k < kPlayTracks; ++k) {
        int latest = -1;  // the latest tap onto track k at least minGap before g: it leaves the least to clear
        for (int g = 1; g < frames; ++g) {
            const int before = g - minGap;
            if (before >= 0 && reached[static_cast<size_t>(k - 1)][static_cast<size_t>(before)]) latest = before;
            if (latest < 0 || !doorHolds(views, k, g, shift) || !standClear(counts, k, latest, g, shift)) continue;
            reached[static_cast<size_t>(k)][static_cast<size_t>(g)] = 1;
            from[static_cast<size_t>(k)][static_cast<size_t>(g)] = latest;
        }
    }
    PersonPlan p;
    const size_t last = kPlayTracks - 1;
    for (int g = 1; g < frames && g + shift < timeoutFrames; ++g) {
        if (!reached[last][static_cast<size_t>(g)]) continue;
        p.found = true;
        int f = g;
        for (int k = kPlayTracks - 1; k >= 0; --k) {
            p.taps[static_cast<size_t>(k)] = f;
            f = from[static_cast<size_t>(k)][static_cast<size_t>(f)];
        }
        break;
    }
    return p;
}

}  // namespace

int toleranceOf(const Views& views, const std::array<int, kPlayTracks>& taps, int timeoutFrames,
                const PersonRules& rules) {
    const BarrierCounts counts(views, rules.barriers);
    for (size_t k = 1; k < taps.size(); ++k)
        if (taps[k] - taps[k - 1] < rules.minGap) return -1;
    int shift = 0;
    for (; shift <= kMostTolerance; ++shift) {
        bool holds = taps.back() + shift < timeoutFrames;
        for (int k = 0; holds && k < kPlayTracks; ++k) {
            const int arrived = k == 0 ? 0 : taps[static_cast<size_t>(k - 1)];
            holds = doorHolds(views, k, taps[static_cast<size_t>(k)], shift) &&
                    standClear(counts, k, arrived, taps[static_cast<size_t>(k)], shift);
        }
        if (!holds) break;
    }
    return shift - 1;
}

PersonPlan planForPerson(const Views& views, int timeoutFrames, const PersonRules& rules) {
    const BarrierCounts counts(views, rules.barriers);
    PersonPlan best = plan(views, counts, timeoutFrames, rules.tolerance, rules.minGap);
    if (!best.found) return best;
    // Wider shifts as long as the plan wins as soon: the person's taps sit in the middle of their doors.
    for (int shift = rules.tolerance + 1; shift <= kMostTolerance; ++shift) {
        const PersonPlan wider = plan(views, counts, timeoutFrames, shift, rules.minGap);
        if (!wider.found || wider.winFrame() > best.winFrame()) break;
        best = wider;
    }
    best.tolerance = toleranceOf(views, best.taps, timeoutFrames, rules);
    return best;
}

}  // namespace levels
