/*
 * Builds the popups and registers a builder for each under the popup manager's path. buildFrame
 * makes what they share: a root that moves, an input blocker and a body with the panel and, on
 * request, the texts. The builder of each kind then adds its buttons to the body, puts the popup's
 * component on the root and points the component's fields at the finished parts. Parts are placed
 * from the panel's centre, with negative z towards the viewer.
 */
#include "content/menus/PopupTemplates.h"

#include <string>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuTemplates.h"
#include "content/menus/MenuWidgets.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clMenuScaler.h"
#include "src/menus/clMenuTouchComponent.h"
#include "src/menus/clSpring2D.h"
#include "src/menus/popups/clPopupNewsfeed.h"
#include "src/menus/popups/clPopupNoButtons.h"
#include "src/menus/popups/clPopupManager.h"
#include "src/menus/popups/clPopupOk.h"
#include "src/menus/popups/clPopupYesNo.h"
#include "src/menus/popups/clPopupYesNoCancel.h"

namespace content::menus {
namespace {

using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Sized for the narrowest phone (aspect 0.46 at the menu camera's 10.24-unit height leaves
// 4.7 units of width) with room to breathe; the same on wider screens.
constexpr float kPanelWidth = 4.2f;
constexpr float kPanelRadius = 0.34f;
constexpr float kPanelShadowFeather = 0.36f;
constexpr float kButtonHeight = 0.8f;
constexpr float kCaptionSize = 0.46f;
constexpr float kMessageSize = 0.3f;
constexpr float kButtonTextSize = 0.32f;
// The full-screen catcher behind the panel: while a popup is open, nothing behind it is touched.
constexpr Vec2 kBlockerSize{40.0f, 40.0f};
// Farther from the viewer than the panel at 0 and its shadow at 0.02, so the catcher lies behind
// all of the popup's own parts.
constexpr float kBlockerDepth = 0.3f;

// What buildFrame hands to the builders. The two labels are pointers because they stay null when
// the frame is built without texts.
struct PopupFrame {
    SceneObject& root;
    SceneObject& body;
    clMenuPositionComponent& pivot;
    engine::TextLabel* caption;
    engine::TextLabel* message;
};

// Where the parts of a popup lie, from the panel's centre.
struct PopupLayout {
    float height;
    float captionY;
    float messageY;
    float buttonsY;
};
constexpr PopupLayout kWithButtons{4.0f, 1.34f, 0.22f, -1.3f};
constexpr PopupLayout kWithoutButtons{3.0f, 0.8f, -0.3f, 0.0f};

// Pops the body up from 86% to full size with a small overshoot. It sits on the body and not on
// the root, so the blocker keeps its full size meanwhile, and z stays at 1 so that the depth steps
// between the parts hold.
void addPopBodyScaler(SceneObject& body) {
    auto& scaler = body.addComponent<clMenuScaler>();
    scaler.initialState = clMenuScaler::STATE_SCALE_IN;
    scaler.style = clMenuScaler::STYLE_OVERSHOT;
    scaler.scaledOutScale = {0.86f, 0.86f, 1.0f};
    scaler.scaledInScale = {1.0f, 1.0f, 1.0f};
    scaler.overshot = 0.05f;
    scaler.interpolationTime = 0.12f;
}

// With withTexts false, captionY and messageY are not read and the frame's label pointers stay
// null, so such a caller must not use them.
PopupFrame buildFrame(Scene& scene, const char* name, const PopupLayout& layout, bool withTexts) {
    SceneObject& root = scene.create(name);
    putOnMenuLayer(root);
    root.addComponent<clSpring2D>();
    auto& pivot = root.addComponent<clMenuPositionComponent>();
    pivot.showingPosition = {0.0f, 0.0f, 0.0f};
    // Far enough down for the tallest panel: at 5.4 high its top edge is then at -9.3, well below
    // the lower edge of a 10.24-unit view, at -5.12.
    pivot.hiddenPosition = {0.0f, -12.0f, 0.0f};
    pivot.isHidding = false;

    SceneObject& blocker = addNode(root, "InputBlocker", {0.0f, 0.0f, kBlockerDepth});
    // The blocker has a collider but neither a sprite nor a touch component: it is there to be
    // hit, and shows and sends nothing.
    blocker.addComponent<engine::BoxCollider2D>().size = kBlockerSize;

    SceneObject& body = addNode(root, "Body");
    addPopBodyScaler(body);
    // Two steps behind the panel and slightly lower, so the feathered edge shows around it, mostly
    // at the bottom.
    addPanel(body, "PanelShadow", {.position = {0.0f, -0.12f, 2.0f * kLayerStep},
                                   .size = {kPanelWidth, layout.height},
                                   .cornerRadius = kPanelRadius,
                                   .color = palette::kPanelShadow,
                                   .feather = kPanelShadowFeather,
                                   .sortingLayer = kSortingPopup});
    addPanel(body, "Panel", {.size = {kPanelWidth, layout.height},
                             .cornerRadius = kPanelRadius,
                             .sortingLayer = kSortingPopup});
    PopupFrame frame{root, body, pivot, nullptr, nullptr};
    if (!withTexts) return frame;
    // Caption and message are created empty; the popup component gets pointers to them and can
    // fill them in.
    frame.caption = &addLabel(body, "Caption", {.position = {0.0f, layout.captionY, -kLayerStep},
                                                .size = kCaptionSize,
                                                .sortingLayer = kSortingPopup});
    // A short bar under the caption, placed relative to it so that it follows captionY. The radius
    // is half the height, which rounds its ends.
    addPanel(body, "Accent", {.position = {0.0f, layout.captionY - 0.42f, -kLayerStep},
                              .size = {0.56f, 0.08f},
                              .cornerRadius = 0.04f,
                              .color = palette::kCoral,
                              .sortingLayer = kSortingPopup});
    frame.message = &addLabel(body, "Message", {.position = {0.0f, layout.messageY, -kLayerStep},
                                                .size = kMessageSize,
                                                .color = palette::kInkSoft,
                                                .font = kFontRegular,
                                                .sortingLayer = kSortingPopup});
    return frame;
}

struct ButtonLook {
    engine::Color face;
    engine::Color lip;
};
constexpr ButtonLook kPrimary{palette::kCoral, palette::kCoralDeep};
constexpr ButtonLook kSecondary{palette::kTeal, palette::kTealDeep};
constexpr ButtonLook kQuiet{palette::kSlate, palette::kSlateDeep};

// The button starts two steps in front of the panel because its lip lies one step behind its face.
// The face is then at -0.02 and the lip at -0.01, still in front of the panel at 0. With a single
// step the lip would share the panel's depth.
ButtonParts addPopupButton(SceneObject& body, const char* name, Vec2 at, float width, const ButtonLook& look,
                           const char* text) {
    return addButton(body, name, {.position = {at.x, at.y, -2.0f * kLayerStep},
                                  .size = {width, kButtonHeight},
                                  .color = look.face,
                                  .lipColor = look.lip,
                                  .text = text,
                                  .textSize = kButtonTextSize,
                                  .sortingLayer = kSortingPopup});
}

// One button of a popup kind: where it lies on the panel, how wide it is, its look and the text
// it shows until the request sets its own.
struct PopupButtonRow {
    const char* name;
    float x;
    float width;
    ButtonLook look;
    const char* text;
    float textSize;
};

// The buttons of the OK, yes/no and yes/no/cancel kinds, A first.
constexpr PopupButtonRow kOkButtons[] = {{"ButtonA", 0.0f, 2.4f, kPrimary, "Ok", kButtonTextSize}};
// Each button is 1.7 wide, so B covers 0.1 to 1.8: a gap of 0.2 between the two and 0.3 to the
// panel's edge at 2.1.
constexpr PopupButtonRow kYesNoButtons[] = {{"ButtonA", -0.95f, 1.7f, kPrimary, "Yes", kButtonTextSize},
                                            {"ButtonB", 0.95f, 1.7f, kSecondary, "No", kButtonTextSize}};
// Three buttons need narrower faces and smaller text. B ends at 0.59 and C covers 0.68 to 1.86,
// which leaves a gap of 0.09 between them and 0.24 to the panel's edge.
constexpr PopupButtonRow kYesNoCancelButtons[] = {{"ButtonA", -1.27f, 1.18f, kPrimary, "Yes", 0.28f},
                                                  {"ButtonB", 0.0f, 1.18f, kSecondary, "No", 0.28f},
                                                  {"ButtonC", 1.27f, 1.18f, kQuiet, "Cancel", 0.28f}};

// Builds a popup kind that keeps its buttons in an array. Kind must have cBUTTON_COUNT, buttons,
// caption, message and pivot; N is deduced from the row table. Row i becomes buttons[i], so the
// order of the table decides which button is A.
template <class Kind, size_t N>
SceneObject& buildWithButtons(Scene& scene, const char* name, const PopupButtonRow (&rows)[N]) {
    // Stops the build when table and kind disagree; a longer table would write past the kind's
    // buttons, and a shorter one would leave some unset.
    static_assert(Kind::cBUTTON_COUNT == N, "one row per button of the kind");
    PopupFrame f = buildFrame(scene, name, kWithButtons, true);
    auto& popup = f.root.addComponent<Kind>();
    for (size_t i = 0; i < N; ++i) {
        const PopupButtonRow& row = rows[i];
        ButtonParts b = addPopupButton(f.body, row.name, {row.x, kWithButtons.buttonsY}, row.width, row.look, row.text);
        // addPopupButton gives every button the common text size, so the row's own size has to be
        // set after it.
        b.label.setCharacterSize(row.textSize);
        // The members of b are references, so these addresses are those of the components in the
        // scene and stay good after b goes out of scope.
        popup.buttons[i] = {&b.touch, &b.label};
    }
    popup.caption = f.caption;
    popup.message = f.message;
    popup.pivot = &f.pivot;
    return f.root;
}

SceneObject& buildNoButtons(Scene& scene) {
    PopupFrame f = buildFrame(scene, kPopupNoButtonsName, kWithoutButtons, true);
    auto& popup = f.root.addComponent<clPopupNoButtons>();
    popup.caption = f.caption;
    popup.message = f.message;
    popup.pivot = &f.pivot;
    return f.root;
}

SceneObject& buildNewsfeed(Scene& scene) {
    // The two zeros are the caption and message heights, which a frame without texts does not use.
    constexpr PopupLayout kNewsfeed{5.4f, 0.0f, 0.0f, -2.05f};
    // Centred at 0.42, the photo covers 2.27 to -1.43. The buttons' top edge is at -1.65, so 0.22
    // stays free between them.
    constexpr float kPhoto = 3.7f;
    PopupFrame f = buildFrame(scene, kPopupNewsfeedName, kNewsfeed, false);
    auto& image = addPanel(f.body, "Photo", {.position = {0.0f, 0.42f, -kLayerStep},
                                             .size = {kPhoto, kPhoto},
                                             .cornerRadius = 0.2f,
                                             .color = {0.91f, 0.90f, 0.88f, 1.0f},
                                             .sortingLayer = kSortingPopup});
    // This kind has two separate button fields and no array, so it cannot use buildWithButtons. It
    // gets just the touch components, not the labels.
    ButtonParts a = addPopupButton(f.body, "ButtonA", {-0.95f, kNewsfeed.buttonsY}, 1.7f, kPrimary, "Open");
    ButtonParts b = addPopupButton(f.body, "ButtonB", {0.95f, kNewsfeed.buttonsY}, 1.7f, kQuiet, "Close");
    auto& popup = f.root.addComponent<clPopupNewsfeed>();
    popup.newsFeedImage = &image;
    popup.buttonA = &a.touch;
    popup.buttonB = &b.touch;
    popup.pivot = &f.pivot;
    return f.root;
}

// The conversion to std::string comes first so that the plus joins text.
std::string popupPath(const char* name) { return std::string(clPopupManager::cPREFAB_POPUP_PATH) + name; }

}  // namespace

// Nothing is built here; the registry just receives the builders. Each name is used twice, as the
// end of the registry path and as the root's name, so both come from the same constant. The kinds
// built by buildWithButtons need a lambda to supply the name and row table, while the other two
// builders already take just the scene.
void registerPopupTemplates(engine::TemplateRegistry& templates) {
    templates.add(popupPath(kPopupOkName),
                  [](Scene& s) -> SceneObject& { return buildWithButtons<clPopupOk>(s, kPopupOkName, kOkButtons); });
    templates.add(popupPath(kPopupYesNoName), [](Scene& s) -> SceneObject& {
        return buildWithButtons<clPopupYesNo>(s, kPopupYesNoName, kYesNoButtons);
    });
    templates.add(popupPath(kPopupYesNoCancelName), [](Scene& s) -> SceneObject& {
        return buildWithButtons<clPopupYesNoCancel>(s, kPopupYesNoCancelName, kYesNoCancelButtons);
    });
    templates.add(popupPath(kPopupNoButtonsName), buildNoButtons);
    templates.add(popupPath(kPopupNewsfeedName), buildNewsfeed);
}

}  // namespace content::menus
