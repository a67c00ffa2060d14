#pragma once

#include <memory>

#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSubMenu.h"

// Shown when the time has run out: the level's best and the overall score, try again or the
// main menu. It records nothing.
class clSubGameOver : public clSubMenu {
public:
    static constexpr const char* cMESSAGE = "time's up!";

    engine::Ref<clMenuPositionComponent> pMainPivot;
    engine::Ref<engine::TextLabel> txtBestScore;
    engine::Ref<engine::TextLabel> txtOverallScore;
    engine::Ref<engine::TextLabel> txtMessage;
    std::shared_ptr<engine::Texture> shareImage;
    // Holds the share button, which this screen does not show.
    engine::Ref<engine::SceneObject> sharePivot;

    void beforeFirstStep() override;
    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override { AddObserversOfOwnNames(); }
    void UnRegisterObservers() override { RemoveObserversOfOwnNames(); }
    const engine::MessageTable* messages() const override;

    void NTF_GO_MENU_BTN();
    void NTF_TRY_AGAIN_BTN();
    void NTF_SHARE();
};
