/*
 * Builds the score board that the local social service shows over the menus, and registers its
 * builder as a template. The root carries a clSocialBoard, and each helper adds one part of the
 * display and stores pointers to it in that component: the dimmer, the sliding body, the title,
 * the grid entries and the footer. The root therefore gets the component before the helpers run,
 * and the body exists before what lies on it. Draw order is set last, in one pass over the
 * finished tree.
 */
#include "content/platform/SocialTemplates.h"

#include <string>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuWidgets.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/menus/clMenuColorFader.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSpring2D.h"
#include "src/platform/clLocalSocialService.h"
#include "src/platform/clSocialBoard.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using menus::kLayerStep;
namespace palette = menus::palette;

// In front of the menus and of the popups that may be open (they start at -6 and stack toward
// the viewer), behind the menu camera at -10.
constexpr float kBoardDepth = -8.5f;
// Over every popup whatever its depth: the board is the last thing drawn in the popups' layer.
constexpr int kSortingOrder = 100;
// Far larger than the menu camera's 10.24 units of height, so the dim and the touch blocker reach
// past the screen's edges.
constexpr Vec2 kCoverSize{40.0f, 40.0f};
constexpr float kDimFadeTime = 0.25f;

// Fits the narrowest phone (4.7 units across at the menu camera's size) with a little room.
constexpr Vec2 kPanelSize{4.4f, 7.4f};
constexpr float kPanelRadius = 0.34f;
constexpr float kTitleY = 3.05f;
constexpr int kRows = 8;
constexpr float kFirstRowY = 2.0f;
// Eight rows from 2.0 down end at 2.0 - 7 * 0.56 = -1.92, which leaves room above the divider at
// -2.4.
constexpr float kRowPitch = 0.56f;
constexpr float kColumnX = 1.05f;
constexpr float kDividerY = -2.4f;
constexpr float kFooterY = -2.85f;
constexpr float kHintY = -3.38f;
// The panel's half width is 2.2, so footer text and divider keep 0.3 from its edges.
constexpr float kTextEdgeX = 1.9f;

void addDim(SceneObject& root, clSocialBoard& board) {
    // A positive z lies farther from the viewer: the dim is four steps back, the touch blocker
    // three and the panel's shadow two, all behind the panel at zero.
    SceneObject& dim = menus::addNode(root, "Dim", {0.0f, 0.0f, 4.0f * kLayerStep});
    auto& sprite = dim.addComponent<engine::SpriteRenderer>();
    sprite.texture = menus::MenuArt::solid();
    sprite.size = kCoverSize;
    sprite.color = palette::kDim;
    sprite.setSortingLayerName(menus::kSortingPopup);
    auto& fader = dim.addComponent<clMenuColorFader>();
    fader.initialState = clMenuColorFader::STATE_FADE_IN;
    fader.fadeSprite = &sprite;
    fader.fadedInColor = palette::kDim;
    // Same colour with zero alpha, so that the fade changes opacity alone and no other tint shows
    // on the way.
    fader.fadedOutColor = {palette::kDim.r, palette::kDim.g, palette::kDim.b, 0.0f};
    fader.interpolationTime = kDimFadeTime;
    board.dimmer = &fader;
    // Takes every touch while the board is open, so that nothing behind it is pressed.
    SceneObject& blocker = menus::addNode(root, "InputBlocker", {0.0f, 0.0f, 3.0f * kLayerStep});
    blocker.addComponent<engine::BoxCollider2D>().size = kCoverSize;
}

// The pivot moves this node, so whatever is to slide in with the panel must be its child. The dim
// and the blocker stay on the root and keep covering the screen while the body moves.
SceneObject& addBody(SceneObject& root, clSocialBoard& board) {
    SceneObject& body = menus::addNode(root, "Body");
    body.addComponent<clSpring2D>();
    auto& pivot = body.addComponent<clMenuPositionComponent>();
    pivot.showingPosition = {0.0f, 0.0f, 0.0f};
    // With a half height of 3.7, the panel's top is at -8.3 when hidden, well below the view's
    // lower edge at -5.12.
    pivot.hiddenPosition = {0.0f, -12.0f, 0.0f};
    // The board starts in its hidden state and has to be told to show.
    pivot.isHidding = true;
    board.pivot = &pivot;
    menus::addPanel(body, "PanelShadow", {.position = {0.0f, -0.12f, 2.0f * kLayerStep},
                                          .size = kPanelSize,
                                          .cornerRadius = kPanelRadius,
                                          .color = palette::kPanelShadow,
                                          .feather = 0.36f,
                                          .sortingLayer = menus::kSortingPopup});
    menus::addPanel(body, "Panel", {.size = kPanelSize, .cornerRadius = kPanelRadius, .sortingLayer = menus::kSortingPopup});
    return body;
}

// A label just in front of the panel (or, with `nearer`, in front of what lies there).
menus::LabelLayout text(Vec2 at, float size, engine::Color color, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                        const char* font = menus::kFontBold, int nearer = 0) {
    // Each step of nearer brings the label one layer toward the viewer: 0 gives -1 step, 1 gives
    // -2 steps, enough to clear a pill lying at -1.
    return {.position = {at.x, at.y, -static_cast<float>(1 + nearer) * kLayerStep},
            .size = size,
            .color = color,
            .font = font,
            .anchor = anchor,
            .sortingLayer = menus::kSortingPopup};
}

void addHeading(SceneObject& body, clSocialBoard& board) {
    board.title = &menus::addLabel(body, "Title", text({0.0f, kTitleY}, 0.5f, palette::kInk));
    menus::addPanel(body, "Accent", {.position = {0.0f, kTitleY - 0.45f, -kLayerStep},
                                     .size = {0.56f, 0.08f},
                                     .cornerRadius = 0.04f,
                                     .color = palette::kCoral,
                                     .sortingLayer = menus::kSortingPopup});
}

// Two columns of eight: the levels 1 to 8 down the left, 9 to 16 down the right. Each entry
// is its name in a small pill and its value beside it.
void addGrid(SceneObject& body, clSocialBoard& board) {
    // The index runs down one column and then the next: 7 is the last row on the left at y =
    // -1.92, and 8 starts the right column at y = 2.0 again.
    for (int i = 0; i < 2 * kRows; ++i) {
        const float x = i < kRows ? -kColumnX : kColumnX;
        const float y = kFirstRowY - static_cast<float>(i % kRows) * kRowPitch;
        // Name, pill and value are placed relative to the slot, so moving or hiding the slot
        // affects the whole entry.
        SceneObject& slot = menus::addNode(body, "Entry" + std::to_string(i + 1), {x, y, 0.0f});
        auto& pill = menus::addPanel(slot, "Pill", {.position = {-0.62f, 0.0f, -kLayerStep},
                                       .size = {0.56f, 0.4f},
                                       .cornerRadius = 0.2f,
                                       .color = palette::kTeal,
                                       .sortingLayer = menus::kSortingPopup});
        auto& name = menus::addLabel(slot, "Name", text({-0.62f, 0.01f}, 0.22f, palette::kOnButton,
                                                        engine::TextAnchor::MiddleCenter, menus::kFontBold, 1));
        // Right-aligned, so numbers of different lengths line up. In the right column they end at
        // 1.05 + 0.85 = 1.9, level with the footer's value.
        auto& value = menus::addLabel(slot, "Value", text({0.85f, 0.0f}, 0.3f, palette::kInk, engine::TextAnchor::MiddleRight));
        // The four lists grow together, so one index means the same entry in each; an entry added
        // to one must be added to all.
        board.entrySlots.emplace_back(&slot);
        board.entryMarks.emplace_back(&pill);
        board.entryNames.emplace_back(&name);
        board.entryValues.emplace_back(&value);
    }
    // The normal colours repeat those the labels and pills were built with, so an entry returned
    // to them looks as it did at first.
    board.valueColor = palette::kInk;
    board.mutedColor = palette::kSlate;
    board.markColor = palette::kTeal;
    board.mutedMarkColor = palette::kSlate;
}

void addFooter(SceneObject& body, clSocialBoard& board) {
    // Lies over the middle of the grid, whose rows are centred near y = 0.04, so the message and
    // the entries share the same space.
    board.message = &menus::addLabel(body, "Message", text({0.0f, 0.1f}, 0.28f, palette::kInkSoft,
                                                           engine::TextAnchor::MiddleCenter, menus::kFontRegular));
    menus::addPanel(body, "Divider", {.position = {0.0f, kDividerY, -kLayerStep},
                                      .size = {2.0f * kTextEdgeX, 0.04f},
                                      .cornerRadius = 0.02f,
                                      .color = palette::kSlate,
                                      .sortingLayer = menus::kSortingPopup});
    // The name is anchored at the left edge and the value at the right, so both grow toward the
    // middle.
    board.footerName = &menus::addLabel(body, "FooterName", text({-kTextEdgeX, kFooterY}, 0.34f, palette::kInk,
                                                                 engine::TextAnchor::MiddleLeft));
    board.footerValue = &menus::addLabel(body, "FooterValue", text({kTextEdgeX, kFooterY}, 0.42f, palette::kCoral,
                                                                   engine::TextAnchor::MiddleRight));
    // The board gets no pointer to the hint, as its text stays the same.
    auto& hint = menus::addLabel(body, "Hint", text({0.0f, kHintY}, 0.2f, palette::kInkSoft,
                                                    engine::TextAnchor::MiddleCenter, menus::kFontRegular));
    hint.setText("tap to close");
}

// Walks the object and all its descendants, giving each renderer the same order. What is added to
// the tree afterwards is not covered.
void drawOverPopups(SceneObject& object) {
    for (engine::Renderer* r : object.getComponents<engine::Renderer>()) r->sortingOrder = kSortingOrder;
    for (SceneObject* child : object.children()) drawOverPopups(*child);
}

SceneObject& buildBoard(engine::Scene& scene) {
    SceneObject& root = scene.create("SocialBoard");
    root.transform().setLocalPosition({0.0f, 0.0f, kBoardDepth});
    menus::putOnMenuLayer(root);
    auto& board = root.addComponent<clSocialBoard>();
    addDim(root, board);
    SceneObject& body = addBody(root, board);
    addHeading(body, board);
    addGrid(body, board);
    addFooter(body, board);
    // Must follow the helpers, or the parts they add would keep their own sorting order and could
    // be drawn under an open popup.
    drawOverPopups(root);
    return root;
}

}  // namespace

// Hands over the function itself and builds nothing here. The path is the service's own constant,
// so both sides use the same key.
void registerSocialTemplates(engine::TemplateRegistry& templates) {
    templates.add(clLocalSocialService::cPREFAB_BOARD_PATH, buildBoard);
}

}  // namespace content
