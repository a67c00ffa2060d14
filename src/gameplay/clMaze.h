/*
 * Describes a level as four ring settings and declares the behaviour that applies them. A
 * setting's place in its Level selects the ring object in pCircles, and its door and barrier flags
 * are matched by index to the objects that ring lists.
 */
#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "src/core/clGameDefs.h"

// The playing field of one level: four rings, and the table of every level's settings.
class clMaze : public engine::Behaviour {
public:
    enum class enDirection { Null = 0, Right = 1, Down = 2, Left = 3, Up = 4 };
    enum class enStatus { Null = 0, Close = 1, Open = 2 };
    enum class enNodeDirection { Null = 0, Backward = 1, Forward = 2 };

    // Stored as plain integers in stCircle::pDirection and passed unchanged to
    // clCircle::mSetParameters.
    static constexpr int cDIRECTION_CW = 1;
    static constexpr int cDIRECTION_CCW = 2;
    static constexpr int cNUM_CIRCLES = 4;
    static constexpr int cNUM_DOORS = 4;
    static constexpr int cNUM_BARRIERS = 8;
    static constexpr int cCIRCLE_A = 0;
    static constexpr int cCIRCLE_B = 1;
    static constexpr int cCIRCLE_C = 2;
    static constexpr int cCIRCLE_D = 3;

    using Doors = std::array<bool, cNUM_DOORS>;
    using Barriers = std::array<bool, cNUM_BARRIERS>;

    // One ring's setting for one level.
    struct stCircle {
        float pSpeed;
        int32_t pDirection;
        float pAngle;
        Doors pDoors;
        Barriers pBarriers;
        stCircle(float aSpeed, int32_t aDirection, float aAngle, const Doors& aDoors, const Barriers& aBarriers)
            : pSpeed(aSpeed), pDirection(aDirection), pAngle(aAngle), pDoors(aDoors), pBarriers(aBarriers) {}
    };
    using Level = std::array<stCircle, cNUM_CIRCLES>;

    static const Doors cDOOR_OPEN_1;
    static const Doors cDOOR_OPEN_2;
    static const Doors cDOOR_OPEN_3;
    static const Doors cDOOR_OPEN_4;
    // Indexed by level from 0, then by ring. The first ring of level 1 turns clockwise at 60 from
    // angle 300, with door 1 and barrier 1 active.
    static const std::array<Level, clGameDefs::cNUMBER_OF_LEVELS> cLEVELS;
    static const std::array<engine::Color, 20> cBACKGROUND_COLOR;

    engine::Ref<engine::Transform> pTransform;
    // The order must be that of the settings in a Level, rings A to D, because mGenerate pairs
    // them by index.
    std::array<engine::Ref<engine::SceneObject>, cNUM_CIRCLES> pCircles;  // set in the template

    void onCreate() override;
    void beforeFirstStep() override;

    void mInitiate();
    void mGenerate();
    void mEnabled(bool aEnabled);
    void mStart() { mEnabled(true); }

private:
    void mSetCircle(int aIdx, const stCircle& aCircle);
};
