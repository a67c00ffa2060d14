/*
 * Builds the shared pieces of the menu screens by adding panels, labels, icon buttons and drawn
 * shapes to a parent the caller gives. Positions are local to that parent, and multiples of
 * kLayerStep along z set the stacking: the shadow lies behind the card, labels one step in front
 * and buttons two. The card, title, button and caption helpers return what the caller may go on to
 * fill or wire, while rings and discs are finished once added.
 */
#include "content/menus/screens/ScreenParts.h"

#include "engine/render/ShapeRenderer.h"

namespace content::menus::screens {
namespace {

// Twice 2.15, so a card is 4.3 wide and fills the width all screens keep to.
constexpr float kCardWidth = 2.0f * kHalfWidth;
constexpr float kCardRadius = 0.36f;
constexpr float kTitleSize = 0.56f;
constexpr float kWideTextSize = 0.4f;
constexpr float kWideIconSize = 0.56f;
constexpr float kRoundIconSize = 0.58f;
constexpr float kCaptionSize = 0.22f;
constexpr float kDoorGapDegrees = 34.0f;

}  // namespace

// The shadow is a sibling two steps behind the card and 0.12 lower, so its soft edge shows mostly
// below. The returned object is the card's, and children added to it are placed from the card's
// centre.
engine::SceneObject& addCard(engine::SceneObject& content, float height) {
    addPanel(content, "CardShadow", {.position = {0.0f, -0.12f, 2.0f * kLayerStep},
                                     .size = {kCardWidth, height},
                                     .cornerRadius = kCardRadius,
                                     .color = palette::kPanelShadow,
                                     .feather = 0.3f});
    return addPanel(content, "Card", {.size = {kCardWidth, height}, .cornerRadius = kCardRadius}).sceneObject();
}

engine::TextLabel& addTitle(engine::SceneObject& parent, const std::string& text, float y, engine::Color color) {
    engine::TextLabel& title =
        addLabel(parent, "Title", {.position = {0.0f, y, -kLayerStep}, .text = text, .size = kTitleSize, .color = color});
    // The radius is half the bar's height, which rounds its ends fully. The bar is a sibling of
    // the title and does not follow if the title is moved later.
    addPanel(parent, "TitleBar", {.position = {0.0f, y - 0.5f, -kLayerStep},
                                  .size = {0.6f, 0.09f},
                                  .cornerRadius = 0.045f,
                                  .color = palette::kCoral});
    return title;
}

IconButtonParts addScreenButton(engine::SceneObject& parent, const ScreenButton& b) {
    // Text must point to a string, since its first character is read; an empty one selects the
    // round size and the larger icon.
    const bool round = b.text[0] == '\0';
    const engine::Vec2 size = round ? engine::Vec2{kRoundButton, kRoundButton}
                                    : engine::Vec2{kWideButtonWidth, kWideButtonHeight};
    return addIconButton(parent, b.name,
                         {.button = {.position = {b.at.x, b.at.y, -2.0f * kLayerStep},
                                     .size = size,
                                     .color = b.look.face,
                                     .lipColor = b.look.lip,
                                     .text = b.text,
                                     .textSize = kWideTextSize,
                                     .touchUpNotification = b.notification},
                          .icon = b.icon,
                          .iconSize = round ? kRoundIconSize : kWideIconSize});
}

engine::TextLabel& addCaption(engine::SceneObject& parent, const std::string& text, engine::Vec2 under,
                              engine::Color color) {
    // The caption's centre lies half a button plus 0.3 below the button's, 0.8 in all: under a
    // button at y = -2 it is at -2.8.
    return addLabel(parent, text + "Caption", {.position = {under.x, under.y - 0.5f * kRoundButton - 0.3f, -kLayerStep},
                                               .text = text,
                                               .size = kCaptionSize,
                                               .color = color});
}

void addRing(engine::SceneObject& parent, std::string name, engine::Vec3 at, float radius, float thickness,
             float doorDegrees, engine::Color color) {
    engine::SceneObject& node = addNode(parent, std::move(name), at);
    auto& shape = node.addComponent<engine::ShapeRenderer>();
    // The radius is that of the band's middle line, with half the thickness on either side: radius
    // 2 and thickness 0.4 give edges at 2.2 and 1.8.
    shape.setShape(engine::Shape::annulus(radius + 0.5f * thickness, radius - 0.5f * thickness,
                                          {{doorDegrees, kDoorGapDegrees}}));
    shape.color = color;
    shape.setSortingLayerName(kSortingMenu);
}

void addDisc(engine::SceneObject& parent, std::string name, engine::Vec3 at, float radius, engine::Color color) {
    engine::SceneObject& node = addNode(parent, std::move(name), at);
    auto& shape = node.addComponent<engine::ShapeRenderer>();
    shape.setShape(engine::Shape::circle(radius));
    shape.color = color;
    shape.setSortingLayerName(kSortingMenu);
}

}  // namespace content::menus::screens
