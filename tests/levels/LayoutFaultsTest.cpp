// The rules a maze layout keeps whatever the timing, as the maze search checks them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tools/levels/MazeSearch.h"
#include "content/gameplay/MazeLayout.h"

namespace {

namespace maze = content::maze;

TEST(LayoutFaults, TheGamesLayoutKeepsEveryRule) {
    for (const std::string& fault : levels::layoutFaults(maze::kLayout, 7)) ADD_FAILURE() << fault;
}

struct Breach {
    const char* what;
    std::function<void(maze::Layout&)> apply;
    const char* fault;  // a part of the fault's text
};
void PrintTo(const Breach& b, std::ostream* os) { *os << b.what; }

class LayoutBreach : public ::testing::TestWithParam<Breach> {};

TEST_P(LayoutBreach, IsFound) {
    maze::Layout layout = maze::kLayout;
    GetParam().apply(layout);
    bool found = false;
    for (const std::string& fault : levels::layoutFaults(layout, 7))
        found = found || fault.find(GetParam().fault) != std::string::npos;
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LayoutBreach,
    ::testing::Values(
        Breach{"two rings in one slot", [](maze::Layout& l) { l[1].slot = l[0].slot; }, "slot"},
        Breach{"a gap wider than 45 degrees", [](maze::Layout& l) { l[3].gapDegrees = 46.0f; }, "wider than 45"},
        // Ring D turns at up to 120 degrees a second: 17 frames take 34 degrees.
        Breach{"a gap too narrow for its ring's speed", [](maze::Layout& l) { l[3].gapDegrees = 33.0f; }, "too narrow"},
        // Ring B moved to the outer slot, its barriers reaching outward: toward the outer track.
        Breach{"a barrier that reaches the outer track",
               [](maze::Layout& l) {
                   std::swap(l[0].slot, l[1].slot);
                   l[1].barrierReach.fill(maze::Reach::Outward);
               },
               "reaches no track"},
        // Level 2 shows ring A's door 1 and barrier 1.
        Breach{"a barrier in the shown door",
               [](maze::Layout& l) { l[0].barrierDegrees[1] = l[0].doorDegrees[1] + 5.0f; }, "stands in the door"},
        // Level 4 shows ring A's barriers 2 and 6.
        Breach{"two barriers shown on one spot",
               [](maze::Layout& l) { l[0].barrierDegrees[6] = l[0].barrierDegrees[2] + 10.0f; }, "overlap"}));

}  // namespace
