// A person's plan on small made-up levels: doors in reach over stretches of frames, barriers
// over tracks over others.
#include <gtest/gtest.h>

#include <vector>

#include "tools/levels/LevelSolver.h"
#include "tools/levels/PersonPlan.h"

namespace {

using levels::PersonPlan;
using levels::PersonRules;
using levels::Views;

struct Stretch {
    int track, from, to;  // frames, both included
};

// A level of `frames` frames with these doors in reach above the tracks and these barriers over them.
Views level(int frames, const std::vector<Stretch>& doors, const std::vector<Stretch>& barriers = {}) {
    Views v(static_cast<size_t>(frames));
    for (const Stretch& d : doors)
        for (int f = d.from; f <= d.to; ++f) v[static_cast<size_t>(f)].up[static_cast<size_t>(d.track)] = true;
    for (const Stretch& b : barriers)
        for (int f = b.from; f <= b.to; ++f) v[static_cast<size_t>(f)].barrier[static_cast<size_t>(b.track)] = true;
    levels::markArrivals(v);
    return v;
}

constexpr int kTimeout = 1800;

// Every door in reach for 21 frames, the four one after another.
const std::vector<Stretch> kDoors{{0, 20, 40}, {1, 50, 70}, {2, 80, 100}, {3, 110, 130}};

TEST(PersonPlan, TapsInTheMiddleOfEachDoorWhenThatWinsAsSoon) {
    const PersonPlan p = levels::planForPerson(level(400, kDoors), kTimeout);
    ASSERT_TRUE(p.found);
    // The last door is taken as early as a 6-frame shift allows; the others wherever they take
    // the widest shift without winning later.
    EXPECT_EQ(p.winFrame(), 116);
    EXPECT_EQ(p.tolerance, 6);
    for (size_t k = 1; k < p.taps.size(); ++k) EXPECT_GE(p.taps[k] - p.taps[k - 1], 12);
    EXPECT_EQ(levels::toleranceOf(level(400, kDoors), {30, 60, 90, 120}, kTimeout), 10);
}

TEST(PersonPlan, ADoorTooShortForTheShiftsIsLetGo) {
    // Ring 2's first door is in reach for 12 frames only: a tap must be good for 13.
    std::vector<Stretch> doors = kDoors;
    doors[2] = {2, 80, 91};
    doors.push_back({2, 200, 230});
    doors.push_back({3, 240, 260});
    const PersonPlan p = levels::planForPerson(level(400, doors), kTimeout);
    ASSERT_TRUE(p.found);
    EXPECT_GE(p.taps[2], 206);
    EXPECT_GE(p.winFrame(), 246);
}

TEST(PersonPlan, TapsComeAFifthOfASecondApartAtLeast) {
    // Two doors in reach together: the second tap must still wait 12 frames after the first.
    const PersonPlan p = levels::planForPerson(level(400, {{0, 20, 60}, {1, 20, 60}, {2, 20, 90}, {3, 20, 120}}), kTimeout);
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.taps[0], 26);  // the first frame a 6-frame shift either way keeps in reach
    EXPECT_EQ(p.taps[1] - p.taps[0], 12);
    EXPECT_EQ(p.winFrame(), 26 + 36);
}

TEST(PersonPlan, WaitsOutABarrierOverTheNextTrack) {
    // A barrier sweeps track 2 just after ring 1's first door: the piece must not arrive there
    // before it has passed, shifted taps included.
    std::vector<Stretch> doors = kDoors;
    doors.push_back({1, 150, 170});
    doors.push_back({2, 180, 200});
    doors.push_back({3, 210, 230});
    const std::vector<Stretch> barriers{{2, 75, 85}};
    const PersonPlan p = levels::planForPerson(level(400, doors, barriers), kTimeout);
    ASSERT_TRUE(p.found);
    EXPECT_GT(p.taps[1] - 6, 85);  // after the barrier, even a tap 6 frames early
    PersonRules unbarred;
    unbarred.barriers = false;
    const PersonPlan free = levels::planForPerson(level(400, doors, barriers), kTimeout, unbarred);
    EXPECT_EQ(free.winFrame(), 116);
    EXPECT_GT(p.winFrame(), free.winFrame());
}

TEST(PersonPlan, NeverStandsOnATrackWhileABarrierSweepsIt) {
    // Track 1 is swept at frames 100 to 104; a piece waiting there from the first door to a
    // door after the sweep would die, so it waits on track 0 instead.
    const std::vector<Stretch> doors{{0, 20, 40}, {0, 110, 140}, {1, 160, 180}, {2, 190, 210}, {3, 220, 240}};
    const PersonPlan p = levels::planForPerson(level(400, doors, {{1, 100, 104}}), kTimeout);
    ASSERT_TRUE(p.found);
    EXPECT_GT(p.taps[0] - 6, 104);
}

TEST(PersonPlan, NoPlanWhenTheLastDoorComesTooLate) {
    const std::vector<Stretch> doors{{0, 20, 40}, {1, 50, 70}, {2, 80, 100}, {3, 1790, 1830}};
    EXPECT_FALSE(levels::planForPerson(level(1900, doors), kTimeout).found);
}

TEST(RankCorrelation, OfSeriesWithAndWithoutTies) {
    struct Case {
        std::vector<double> a, b;
        double rho;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {9, 7, 5, 1}, -1.0},
        {{1, 2, 3, 4}, {5, 5, 1, 1}, -0.894427},  // ties share the mean rank
        {{1, 2, 3}, {2, 2, 2}, 0.0},              // no spread: no correlation
    };
    for (const Case& c : cases) EXPECT_NEAR(levels::rankCorrelation(c.a, c.b), c.rho, 1e-5);
}

}  // namespace
