#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"

class clMenuTouchComponent;

namespace content::menus {

// The menus' palette: flat, bold colours on the dark play background.
namespace palette {
constexpr engine::Color kPanel{0.980f, 0.969f, 0.945f, 1.0f};
constexpr engine::Color kPanelShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr engine::Color kInk{0.165f, 0.153f, 0.165f, 1.0f};
constexpr engine::Color kInkSoft{0.361f, 0.349f, 0.373f, 1.0f};
constexpr engine::Color kCoral{0.980f, 0.420f, 0.345f, 1.0f};
constexpr engine::Color kCoralDeep{0.780f, 0.294f, 0.243f, 1.0f};
constexpr engine::Color kTeal{0.180f, 0.647f, 0.627f, 1.0f};
constexpr engine::Color kTealDeep{0.118f, 0.482f, 0.467f, 1.0f};
constexpr engine::Color kSlate{0.565f, 0.573f, 0.631f, 1.0f};
constexpr engine::Color kSlateDeep{0.420f, 0.427f, 0.482f, 1.0f};
constexpr engine::Color kAmber{0.961f, 0.651f, 0.137f, 1.0f};
constexpr engine::Color kAmberDeep{0.769f, 0.498f, 0.078f, 1.0f};
constexpr engine::Color kOnButton{1.0f, 1.0f, 1.0f, 1.0f};
// Text straight on the dark play background.
constexpr engine::Color kOnDark{0.969f, 0.949f, 0.910f, 1.0f};
constexpr engine::Color kOnDarkSoft{0.969f, 0.949f, 0.910f, 0.72f};
constexpr engine::Color kDim{0.039f, 0.035f, 0.055f, 0.62f};
}  // namespace palette

constexpr const char* kFontBold = "Comfortaa-Bold";
constexpr const char* kFontRegular = "Comfortaa-Regular";
// Debian's Material Design icon font, copied into the build's assets.
constexpr const char* kFontIcons = "MaterialIcons-Regular";
constexpr const char* kSortingMenu = "Menu";
constexpr const char* kSortingPopup = "Popup";
// Children sit this much nearer the viewer than their parent, so that depth alone orders a
// widget's parts and whole popups stack cleanly over each other.
constexpr float kLayerStep = 0.01f;

// An empty node on the menus' layer.
engine::SceneObject& addNode(engine::SceneObject& parent, std::string name, engine::Vec3 localPosition = {});

struct PanelLayout {
    engine::Vec3 position{};
    engine::Vec2 size{4.0f, 3.0f};
    float cornerRadius = 0.3f;
    engine::Color color = palette::kPanel;
    // World units of soft edge; 0 for a crisp panel.
    float feather = 0.0f;
    const char* sortingLayer = kSortingMenu;
};
// A rounded, flat panel.
engine::SpriteRenderer& addPanel(engine::SceneObject& parent, std::string name, const PanelLayout& layout);

struct LabelLayout {
    engine::Vec3 position{};
    std::string text{};
    float size = 0.32f;
    engine::Color color = palette::kInk;
    const char* font = kFontBold;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    const char* sortingLayer = kSortingMenu;
};
engine::TextLabel& addLabel(engine::SceneObject& parent, std::string name, const LabelLayout& layout);

struct ButtonLayout {
    engine::Vec3 position{};
    engine::Vec2 size{2.4f, 0.8f};
    // Negative: half the height, a pill (round when the button is square).
    float cornerRadius = -1.0f;
    engine::Color color = palette::kCoral;
    // The lip under the face that gives the flat button its weight.
    engine::Color lipColor = palette::kCoralDeep;
    std::string text{};
    float textSize = 0.32f;
    std::string touchUpNotification{};
    std::string touchDownNotification{};
    const char* sortingLayer = kSortingMenu;
};
struct ButtonParts {
    engine::SceneObject& root;
    clMenuTouchComponent& touch;
    engine::TextLabel& label;
    // The coloured face, on the button's root: screens tint it.
    engine::SpriteRenderer& face;
};
// A rounded button with its label, its own collider and a touch component that springs it to
// 1.1 while pressed and plays the tap sound.
ButtonParts addButton(engine::SceneObject& parent, std::string name, const ButtonLayout& layout);

struct IconButtonLayout {
    ButtonLayout button{};
    // A glyph of the icon font (MenuIcons.h).
    const char* icon = "";
    float iconSize = 0.6f;
};
struct IconButtonParts {
    ButtonParts button;
    engine::TextLabel& icon;
};
// A button that shows an icon: alone in the middle when the layout has no text, else at the
// left end with the text beside it. A square button is round.
IconButtonParts addIconButton(engine::SceneObject& parent, std::string name, const IconButtonLayout& layout);

// Puts the object and its whole subtree on the menus' layer.
void putOnMenuLayer(engine::SceneObject& object);

}  // namespace content::menus
