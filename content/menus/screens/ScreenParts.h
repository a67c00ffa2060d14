#pragma once

#include <string>

#include "content/menus/MenuWidgets.h"
#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"

// The pieces the screens' templates are made of, on one grid so that every screen reads alike.
namespace content::menus::screens {

// Every screen fits in this box around the screen's centre, in the menu camera's world units:
// the narrowest supported screen (aspect 0.45 at 10.24 units high is 4.61 wide) less a margin,
// and above the strip at the bottom that the banner advert covers (8 % of the height: 0.82).
constexpr float kHalfWidth = 2.15f;
constexpr float kTop = 4.85f;
constexpr float kBottom = -4.1f;

constexpr float kWideButtonWidth = 3.4f;
constexpr float kWideButtonHeight = 1.04f;
constexpr float kRoundButton = 1.0f;

struct Look {
    engine::Color face;
    engine::Color lip;
};
constexpr Look kCoral{palette::kCoral, palette::kCoralDeep};
constexpr Look kTeal{palette::kTeal, palette::kTealDeep};
constexpr Look kSlate{palette::kSlate, palette::kSlateDeep};
constexpr Look kAmber{palette::kAmber, palette::kAmberDeep};

// The off-white card that holds a screen shown over play or over another screen, centred on the
// screen, with its soft shadow. What lies on it is made its child.
engine::SceneObject& addCard(engine::SceneObject& content, float height);
// A screen's heading and the short coral bar under it.
engine::TextLabel& addTitle(engine::SceneObject& parent, const std::string& text, float y, engine::Color color);

struct ScreenButton {
    const char* name;
    engine::Vec2 at;
    Look look;
    const char* icon;
    // Empty for a round icon-only button.
    const char* text;
    const char* notification;
};
// A wide button with icon and text, or a round one with its icon only.
IconButtonParts addScreenButton(engine::SceneObject& parent, const ScreenButton& button);
// The small word under a round button.
engine::TextLabel& addCaption(engine::SceneObject& parent, const std::string& text, engine::Vec2 under,
                              engine::Color color);

// A drawn ring of the play field: an annulus with one door gap (degrees, counter-clockwise from +x).
void addRing(engine::SceneObject& parent, std::string name, engine::Vec3 at, float radius, float thickness,
             float doorDegrees, engine::Color color);
void addDisc(engine::SceneObject& parent, std::string name, engine::Vec3 at, float radius, engine::Color color);

}  // namespace content::menus::screens
