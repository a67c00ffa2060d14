/*
 * Holds the ring settings and background colour of each level and applies the ones for the current
 * level. The level number in clGameData picks the row in both tables. onCreate passes the colour
 * to the main camera; beforeFirstStep then hands each of the four settings to the clCircle on the
 * matching ring object, which gets its motion, doors and barriers from it. The rings do not run
 * because of this: mEnabled, or mStart, passes the switch on to them.
 */
#include "src/gameplay/clMaze.h"

#include <vector>

#include "engine/render/Camera.h"
#include "src/gameplay/clCircle.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/gameplay/clMainCamera.h"

namespace {

constexpr int CW = clMaze::cDIRECTION_CW;
constexpr int CCW = clMaze::cDIRECTION_CCW;

// Turns a list of barrier indices into a full set of flags: shown({1, 7}) sets entries 1 and 7 and
// leaves the other six false. The indices must lie in 0 to 7, since the array access is not
// checked.
clMaze::Barriers shown(std::initializer_list<int> indices) {
    clMaze::Barriers b{};
    for (int i : indices) b[static_cast<size_t>(i)] = true;
    return b;
}

const clMaze::Barriers NONE{};

}  // namespace

// One flag of the four is set in each pattern. A flag goes to setActive on the ring's door object
// with the same index, so cDOOR_OPEN_2 activates door 1 and deactivates doors 0, 2 and 3.
const clMaze::Doors clMaze::cDOOR_OPEN_1{true, false, false, false};
const clMaze::Doors clMaze::cDOOR_OPEN_2{false, true, false, false};
const clMaze::Doors clMaze::cDOOR_OPEN_3{false, false, true, false};
const clMaze::Doors clMaze::cDOOR_OPEN_4{false, false, false, true};

// Speed (degrees/s), direction, start angle, the door shown, the barriers shown; rings A to D.
const std::array<clMaze::Level, clGameDefs::cNUMBER_OF_LEVELS> clMaze::cLEVELS{{
    {{{60, CW, 0, cDOOR_OPEN_1, NONE}, {60, CW, 300, cDOOR_OPEN_1, NONE},
      {60, CW, 240, cDOOR_OPEN_1, NONE}, {60, CW, 180, cDOOR_OPEN_1, NONE}}},
    {{{60, CW, 300, cDOOR_OPEN_2, shown({1})}, {60, CCW, 180, cDOOR_OPEN_1, NONE},
      {60, CW, 240, cDOOR_OPEN_1, NONE}, {60, CCW, 0, cDOOR_OPEN_2, NONE}}},
    {{{60, CW, 240, cDOOR_OPEN_2, shown({3})}, {30, CW, 0, cDOOR_OPEN_1, shown({2})},
      {60, CCW, 0, cDOOR_OPEN_2, NONE}, {60, CCW, 0, cDOOR_OPEN_2, NONE}}},
    {{{60, CCW, 79, cDOOR_OPEN_2, shown({2, 6})}, {60, CCW, 0, cDOOR_OPEN_2, NONE},
      {60, CW, 0, cDOOR_OPEN_2, shown({1, 3, 5, 7})}, {60, CW, 0, cDOOR_OPEN_4, NONE}}},
    {{{20, CW, 315, cDOOR_OPEN_4, shown({1, 3, 5, 7})}, {60, CCW, 0, cDOOR_OPEN_2, shown({1, 7})},
      {40, CW, 0, cDOOR_OPEN_3, shown({7})}, {60, CCW, 0, cDOOR_OPEN_1, NONE}}},
    {{{40, CW, 270, cDOOR_OPEN_2, shown({1, 7})}, {40, CCW, 0, cDOOR_OPEN_2, shown({3, 5})},
      {60, CCW, 0, cDOOR_OPEN_1, shown({7})}, {70, CW, 0, cDOOR_OPEN_1, NONE}}},
    {{{40, CW, 0, cDOOR_OPEN_4, shown({1, 3, 5, 7})}, {30, CCW, 0, cDOOR_OPEN_4, shown({1, 3, 5, 7})},
      {20, CW, 0, cDOOR_OPEN_4, shown({1, 3, 5, 7})}, {20, CCW, 0, cDOOR_OPEN_2, NONE}}},
    {{{60, CCW, 300, cDOOR_OPEN_3, shown({3})}, {60, CCW, 0, cDOOR_OPEN_3, shown({3, 5})},
      {60, CW, 90, cDOOR_OPEN_3, shown({3, 7})}, {40, CW, 0, cDOOR_OPEN_1, NONE}}},
    {{{60, CW, 270, cDOOR_OPEN_4, shown({1, 7})}, {30, CCW, 300, cDOOR_OPEN_4, shown({1, 3, 5})},
      {40, CW, 200, cDOOR_OPEN_2, shown({1, 3, 7})}, {120, CW, 45, cDOOR_OPEN_1, NONE}}},
    {{{60, CW, 200, cDOOR_OPEN_2, shown({1, 2, 3})}, {30, CCW, 100, cDOOR_OPEN_2, shown({3, 5})},
      {60, CW, 200, cDOOR_OPEN_2, shown({1, 2, 3})}, {120, CW, 45, cDOOR_OPEN_2, NONE}}},
    {{{60, CCW, 150, cDOOR_OPEN_4, shown({1, 3, 5, 7})}, {30, CW, 200, cDOOR_OPEN_2, shown({2, 6})},
      {60, CCW, 0, cDOOR_OPEN_4, shown({1, 3, 5, 7})}, {120, CW, 95, cDOOR_OPEN_1, NONE}}},
    {{{60, CCW, 300, cDOOR_OPEN_2, shown({1, 2, 3, 5, 6, 7})}, {30, CW, 150, cDOOR_OPEN_2, shown({3, 7})},
      {60, CCW, 80, cDOOR_OPEN_2, shown({1, 7})}, {120, CW, 120, cDOOR_OPEN_1, NONE}}},
    {{{30, CW, 45, cDOOR_OPEN_4, NONE}, {60, CCW, 200, cDOOR_OPEN_2, shown({3, 7})},
      {90, CCW, 0, cDOOR_OPEN_2, shown({1, 5})}, {120, CW, 270, cDOOR_OPEN_1, NONE}}},
    {{{60, CCW, 300, cDOOR_OPEN_2, shown({3})}, {75, CCW, 270, cDOOR_OPEN_4, shown({1, 3, 5, 7})},
      {90, CCW, 90, cDOOR_OPEN_2, shown({1, 3, 5, 7})}, {120, CCW, 100, cDOOR_OPEN_2, NONE}}},
    {{{60, CW, 300, cDOOR_OPEN_4, shown({3, 7})}, {60, CCW, 100, cDOOR_OPEN_2, shown({1, 5, 7})},
      {70, CW, 90, cDOOR_OPEN_2, shown({3})}, {90, CCW, 100, cDOOR_OPEN_2, NONE}}},
    {{{60, CCW, 100, cDOOR_OPEN_2, shown({3, 7})}, {75, CW, 100, cDOOR_OPEN_2, shown({3})},
      {90, CCW, 150, cDOOR_OPEN_2, shown({1, 3, 5})}, {120, CW, 0, cDOOR_OPEN_2, NONE}}},
}};

// Indexed by the same zero-based level number as cLEVELS, so a level added there needs a colour at
// the same index here. Entries may repeat: 0 and 10 are the same colour.
const std::array<engine::Color, 20> clMaze::cBACKGROUND_COLOR{{
    {0.988f, 0.373f, 0.447f, 1}, {0.447f, 0.537f, 0.569f, 1}, {0.435f, 0.380f, 0.431f, 1},
    {0.996f, 0.643f, 0.082f, 1}, {0.557f, 0.420f, 0.333f, 1}, {0.129f, 0.737f, 0.988f, 1},
    {0.871f, 0.322f, 0.255f, 1}, {0.545f, 0.576f, 0.651f, 1}, {0.804f, 0.294f, 0.651f, 1},
    {0.514f, 0.486f, 0.349f, 1}, {0.988f, 0.373f, 0.447f, 1}, {0.447f, 0.537f, 0.569f, 1},
    {0.435f, 0.380f, 0.431f, 1}, {1.000f, 0.580f, 0.000f, 1}, {0.996f, 0.643f, 0.082f, 1},
    {0.129f, 0.737f, 0.988f, 1}, {0.871f, 0.322f, 0.255f, 1}, {0.545f, 0.576f, 0.651f, 1},
    {0.804f, 0.294f, 0.651f, 1}, {0.514f, 0.486f, 0.349f, 1},
}};

void clMaze::onCreate() {
    pTransform = &transform();
    mInitiate();
}

void clMaze::beforeFirstStep() { mGenerate(); }

void clMaze::mInitiate() {
    // The colour is set only if the main camera's script is already registered; otherwise the step
    // is skipped and the camera keeps the colour it has.
    if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.get())
        camera->mChangeBackground(cBACKGROUND_COLOR[static_cast<size_t>(clGameData::pProperties.pLevel)]);
}

// Reads the level number at the moment of the call, so after a change of level it has to run again
// to reach the rings. The number must be a valid index into cLEVELS.
void clMaze::mGenerate() {
    const Level& level = cLEVELS[static_cast<size_t>(clGameData::pProperties.pLevel)];
    for (int i = 0; i < cNUM_CIRCLES; ++i) {
        const stCircle copy = level[static_cast<size_t>(i)];
        mSetCircle(i, copy);
    }
}

// A ring that is unset or carries no clCircle is passed over, and the remaining rings are still
// set up by mGenerate.
void clMaze::mSetCircle(int aIdx, const stCircle& aCircle) {
    engine::SceneObject* ring = pCircles[static_cast<size_t>(aIdx)].get();
    clCircle* circle = ring ? ring->getComponent<clCircle>() : nullptr;
    if (!circle) return;
    circle->mSetParameters(aCircle.pSpeed, aCircle.pDirection, aCircle.pAngle);
    // The flags are matched to the door objects by position, so they are applied only when the
    // ring lists exactly as many doors as the setting, four. With any other count the doors stay
    // as they are. An unset entry is skipped without shifting the rest.
    if (circle->pDoors.size() == aCircle.pDoors.size())
        for (size_t i = 0; i < aCircle.pDoors.size(); ++i)
            if (engine::SceneObject* door = circle->pDoors[i].get()) door->setActive(aCircle.pDoors[i]);
    // Checked apart from the doors, so a mismatch in one list does not hold back the other. False
    // flags are applied as well as true ones, which clears barriers left active by an earlier
    // setting: shown({7}) activates barrier 7 and deactivates 0 to 6.
    if (circle->pBarriers.size() == aCircle.pBarriers.size())
        for (size_t i = 0; i < aCircle.pBarriers.size(); ++i)
            if (engine::SceneObject* barrier = circle->pBarriers[i].get()) barrier->setActive(aCircle.pBarriers[i]);
}

void clMaze::mEnabled(bool aEnabled) {
    for (auto& ring : pCircles)
        if (engine::SceneObject* o = ring.get())
            if (clCircle* circle = o->getComponent<clCircle>()) circle->mEnabled(aEnabled);
}
