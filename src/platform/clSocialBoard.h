#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class clMenuColorFader;
class clMenuPositionComponent;

// The local social service's display: a panel over everything else on the screen with a title,
// a grid of named values (the leaderboard) or a few lines of text (the achievements), and a
// footer line. It springs in when shown; a tap anywhere springs it out and it goes.
class clSocialBoard : public engine::Behaviour {
public:
    struct stEntry {
        std::string pName;
        std::string pValue;
        // Drawn in the quiet colours: a level not reached yet.
        bool pMuted = false;
    };
    struct stContent {
        std::string pTitle;
        std::vector<stEntry> pEntries;
        std::string pMessage;
        stEntry pFooter;
    };

    // Set by the template.
    engine::Ref<clMenuPositionComponent> pivot;
    engine::Ref<clMenuColorFader> dimmer;
    engine::Ref<engine::TextLabel> title;
    std::vector<engine::Ref<engine::SceneObject>> entrySlots;
    std::vector<engine::Ref<engine::SpriteRenderer>> entryMarks;
    std::vector<engine::Ref<engine::TextLabel>> entryNames;
    std::vector<engine::Ref<engine::TextLabel>> entryValues;
    engine::Ref<engine::TextLabel> message;
    engine::Ref<engine::TextLabel> footerName;
    engine::Ref<engine::TextLabel> footerValue;
    engine::Color valueColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color mutedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color markColor{0.0f, 0.5f, 0.5f, 1.0f};
    engine::Color mutedMarkColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Seconds from the closing tap until the board is destroyed: its spring out and fade.
    float closeTime = 0.5f;

    void frameStep() override;

    // Fills the board and springs it in. Entries beyond the grid's slots are left out.
    void mShow(const stContent& aContent);
    void mClose();
    bool mIsClosing() const { return closing; }

private:
    void mFillEntries(const std::vector<stEntry>& aEntries);
    static void mSetText(const engine::Ref<engine::TextLabel>& aLabel, const std::string& aText);

    // A touch (or a click) began while the board was open; its end closes the board.
    bool pressed = false;
    bool closing = false;
};
