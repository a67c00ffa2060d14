#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/clControlBox.h"

class clMaze;
class clPlayer;

// Runs one level: creates the maze and the piece, reads the tap, decides by two short ray casts
// whether the piece hops in, hops out or dies, counts the time down and reports the end.
class clEngine : public engine::Behaviour {
public:
    enum class enPrgCtrl { Null = 0, Initiate = 1, Start = 2, Process = 3, Collision = 4, Victory = 5, GameOver = 6 };

    static constexpr float cCOlLISION_TIME = 0.5f;
    static constexpr float cPOSITION_Y = 0.5f;

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    std::unique_ptr<clControlBox> pControlBox;
    float pDeltaTime = 0.0f;
    float pTime = 0.0f;
    int32_t pLayerMask = 0;
    engine::Ref<clMaze> pMaze;
    engine::Ref<clPlayer> pPlayer;

    void onCreate() override;
    void beforeFirstStep() override;
    void frameStep() override;

    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
    void mEventVictory();
    void mEventGameOver();
    void mEventCollision();
    void mInitiate();

private:
    void mCreateMaze();
    void mCreatePlayer();
    void mControls();
    void mTime();
    void mEnableControls(bool aEnabled);
};
