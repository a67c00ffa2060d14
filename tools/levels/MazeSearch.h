#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/gameplay/MazeGeometry.h"
#include "src/core/clGameDefs.h"

// The search for the maze's layout: which ring lies in which slot, how wide each door's gap is,
// where the doors and barriers sit and which way each barrier reaches, so that a person's plan
// (PersonPlan.h) wins every level of the table, the levels grow harder along the table, and the
// barriers make the person wait. Layouts are judged on the model of the maze (ModelViews.h),
// with one frame more of tolerance than the rule asks for, so that the engine's own views,
// which the level solver trusts, have room to differ by a frame.
namespace levels {

constexpr int kLevelCount = clGameDefs::cNUMBER_OF_LEVELS;

struct SearchOptions {
    unsigned seed = 1;
    int threads = 6;
    long iterations = 150000;  // per thread
    int tolerance = 7;         // frames each tap must take either way, on the model
};

struct LayoutScore {
    int fairLevels = 0;
    std::array<float, kLevelCount> secondsLeft{};  // the person's; 0 where not won
    std::array<float, kLevelCount> barrierWait{};  // seconds the person waits for barriers
    double correlation = 0.0;                      // level number against seconds left
    int waiting = 0;                               // levels in which the person waits for a barrier
    double cost = 0.0;                             // what the search makes smaller
};

// What a layout breaks of the rules that do not depend on timing: the slots are a permutation,
// no gap is wider than 45 degrees or too narrow for the fastest speed of its ring to leave a
// person the tolerance, every barrier reaches a track beside its ring where the piece can be
// hurt, and in every level each shown barrier stands clear of its ring's shown door and of its
// other shown barriers. Empty when it keeps them all.
std::vector<std::string> layoutFaults(const content::maze::Layout& layout, int tolerance);

LayoutScore scoreLayout(const content::maze::Layout& layout, int tolerance);

// The best layout each of the search's chains reaches from `start`, best first by the model;
// `progress` hears of each better one found.
std::vector<content::maze::Layout> searchLayouts(const content::maze::Layout& start, const SearchOptions& options,
                                                 const std::function<void(const LayoutScore&)>& progress);

// The same judgement on the real play engine's views, as the level solver sees the levels; the
// search's frame to spare is not needed there.
LayoutScore scoreOnEngine(const content::maze::Layout& layout);

// The layout as the source of content/gameplay/MazeLayout.h.
std::string layoutHeader(const content::maze::Layout& layout, const LayoutScore& score);

}  // namespace levels
