#pragma once

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/menus/popups/clPopup.h"

// A picture from the save directory and two buttons; it shows no texts.
class clPopupNewsfeed : public clPopup {
public:
    static constexpr int cPHOTO_SIZE = 512;
    static constexpr const char* cPHOTO_FILE_NAME = "newsfeed.jpg";

    engine::Ref<engine::SpriteRenderer> newsFeedImage;
    engine::Ref<clMenuTouchComponent> buttonA;
    engine::Ref<clMenuTouchComponent> buttonB;

    void beforeFirstStep() override;
    void SetCaption(const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetButtonAText(const std::string&) override {}
    void SetButtonBText(const std::string&) override {}
    void SetButtonANotification(const std::string& name) override { PointButton(buttonA, name); }
    void SetButtonBNotification(const std::string& name) override { PointButton(buttonB, name); }

    // Puts the saved picture on the renderer; a missing file leaves it untouched.
    static void mApplyProfilePicture(engine::SpriteRenderer& aRenderer);
    // Decodes the saved picture into `aTexture`; a missing file leaves it untouched.
    static void mApplyProfilePicture(engine::Texture& aTexture);

private:
    static std::shared_ptr<engine::Texture> mReadPicture();
};
