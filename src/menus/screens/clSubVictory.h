/*
 * Declares the results screen together with the numbers that pace its count. Four arrays hold the
 * captions, value labels, targets and running values, and the DV_ constants index all of them. The
 * state, the field index and the elapsed time carry the count from one frame step to the next.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"

// Shown after a won level. Before its first frame step it works out the level's score (seconds
// left x 100), records it in the profile and saves; once its pivot has come to rest it counts
// its three fields up (this score, the level's best, the overall score), one field after another.
class clSubVictory : public clSubMenu {
public:
    // Filled by position as previous, best, overall, so the order of the fields matters.
    struct stScore {
        int32_t pPrevious = 0;
        int32_t pBest = 0;
        int32_t pOverall = 0;
    };

    // mRecordScore fills the targets by position in this order, so renumbering these needs a
    // change there too.
    static constexpr int DV_THIS_SCORE = 0;
    static constexpr int DV_BEST_SCORE = 1;
    static constexpr int DV_OVERALL_SCORE = 2;
    static constexpr int DATA_FIELD_COUNT = 3;
    static constexpr int32_t STATE_WAIT_STOP_MOVING = 0;
    static constexpr int32_t STATE_SETUP_NEXT_BANG_FIELD = 1;
    static constexpr int32_t STATE_BANG_FIELD = 2;
    static constexpr int32_t STATE_BANG_OVER = 30;
    static constexpr int32_t STATE_IDLE = 40;
    // Divides the target, not the distance left, so a field that starts near its target needs
    // fewer steps.
    static constexpr int32_t INCREMENT_STEPS_PER_FIELD = 10;
    static constexpr float INCREMENT_DELAY_PER_STEP = 0.032f;

    // A zero-based index, so it names the sixteenth level.
    static constexpr int cLAST_LEVEL = 15;
    static constexpr engine::Vec3 cLAST_LEVEL_HEADER_SCALE{0.03f, 0.03f, 1.0f};
    static constexpr const char* cLAST_LEVEL_HEADER = "congratulations\nyou cleared\nall levels";
    static constexpr const char* cHEADER = "well done";

    engine::Ref<clMenuPositionComponent> pMainPivot;
    engine::Ref<engine::TextLabel> pHeader;
    std::array<engine::Ref<engine::TextLabel>, DATA_FIELD_COUNT> pDataDesc;
    std::array<engine::Ref<engine::TextLabel>, DATA_FIELD_COUNT> pDataValues;
    stScore pScore;
    int32_t currentState = STATE_WAIT_STOP_MOVING;
    int32_t currentFieldIndex = -1;
    std::array<int32_t, DATA_FIELD_COUNT> dataTargetValues{};
    // What the labels count through; best and overall begin at the old figures, this score at
    // zero.
    std::array<int32_t, DATA_FIELD_COUNT> dataBufferValues{};
    int32_t currentFieldIncrementAmmount = 0;
    float incrementElapsedTime = 0.0f;
    // Starts false, so the first step is silent and every second one clicks. It is not reset
    // between fields.
    bool soundCounterFlipState = false;
    std::shared_ptr<engine::Texture> shareImage;

    void beforeFirstStep() override;
    void frameStep() override;
    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override { AddObserversOfOwnNames(); }
    void UnRegisterObservers() override { RemoveObserversOfOwnNames(); }
    const engine::MessageTable* messages() const override;

    void NTF_GO_MENU_BTN();
    void NTF_NEXT_BTN();
    void NTF_TRY_AGAIN_BTN();
    void NTF_SHARE_BTN();

private:
    void mShowHeader();
    void mRecordScore();
    void ResetValueFields();
    void mShowValue(int aField);
    void mSetupNextBangField();
    void mBangField();
    void mScaleIn(int aField);
    void mScaleOut(int aField);
};
