// The victory and game-over screens.
#include <string>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuIcons.h"
#include "content/menus/ScreenFrame.h"
#include "content/menus/screens/MenuScreens.h"
#include "content/menus/screens/ScreenParts.h"
#include "src/menus/clMenuScaler.h"
#include "src/menus/screens/clSubGameOver.h"
#include "src/menus/screens/clSubVictory.h"

namespace content::menus::screens {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The caption is half the height of the value under it, so that the number reads first.
constexpr float kCaptionSize = 0.25f;
constexpr float kValueSize = 0.5f;
// The heading's character size is that of its level-15 look, three lines at a local scale of
// 0.03 (0.39 units a line); other victories show it at kHeaderScale (0.6 units a line).
constexpr float kHeaderCharacterSize = 13.0f;
constexpr Vec3 kHeaderScale{0.046f, 0.046f, 1.0f};

// A field's caption or value swells while it counts (scaled in) and is back at its own size
// when scaled out.
void addCountScaler(engine::TextLabel& label, float swell) {
    // The scaler sits on the label's own object and starts idle, so the label keeps its own size
    // until something sets the scaler going. Scaling leaves z at 1 in both states.
    auto& scaler = label.sceneObject().addComponent<clMenuScaler>();
    scaler.initialState = clMenuScaler::STATE_IDLE;
    scaler.scaledOutScale = {1.0f, 1.0f, 1.0f};
    scaler.scaledInScale = {swell, swell, 1.0f};
    scaler.interpolationTime = 0.12f;
}

// Only references are held: the labels belong to the scene objects they were added to, and a Field
// just carries them to the code that wires the screen.
struct Field {
    engine::TextLabel& caption;
    engine::TextLabel& value;
};
// Takes y as the row's reference height, with the caption 0.34 above it and the value 0.14 below,
// 0.48 apart. The name is a prefix: "Best" gives the nodes "BestCaption" and "BestValue". The
// value starts as "0" until it is set.
Field addField(SceneObject& card, const std::string& name, const char* caption, float y) {
    engine::TextLabel& c = addLabel(card, name + "Caption", {.position = {0.0f, y + 0.34f, -kLayerStep},
                                                             .text = caption,
                                                             .size = kCaptionSize,
                                                             .color = palette::kInkSoft});
    engine::TextLabel& v = addLabel(card, name + "Value", {.position = {0.0f, y - 0.14f, -kLayerStep},
                                                           .text = "0",
                                                           .size = kValueSize,
                                                           .color = palette::kInk});
    return {c, v};
}

}  // namespace

// The card hangs under the frame's content, while clSubVictory sits on the frame's root and gets
// pointers to the pivot, the header and the labels. A label the screen has to change must be wired
// here.
SceneObject& buildVictoryScreen(engine::Scene& scene) {
    ScreenFrame f = buildScreenFrame(scene, "SubVictory", offstage::kAbove);
    SceneObject& card = addCard(f.content, 8.1f);
    engine::TextLabel& header = addLabel(card, "Header", {.position = {0.0f, 3.25f, -kLayerStep},
                                                         .text = clSubVictory::cHEADER,
                                                         .size = kHeaderCharacterSize,
                                                         .color = palette::kCoral});
    // The scale multiplies the character size: 13 * 0.046 is about 0.6 units a line.
    header.transform().setLocalScale(kHeaderScale);
    auto& screen = f.root.addComponent<clSubVictory>();
    const char* captions[] = {"score", "best", "total"};
    const char* names[] = {"Score", "Best", "Total"};
    // One index links the name, the caption and the screen's two pointer arrays, so their order
    // must agree. The local arrays hold three entries; a larger DATA_FIELD_COUNT would read past
    // them.
    for (int i = 0; i < clSubVictory::DATA_FIELD_COUNT; ++i) {
        // Rows go down by 1.2: score at 1.95, best at 0.75, total at -0.45.
        Field field = addField(card, names[i], captions[i], 1.95f - 1.2f * static_cast<float>(i));
        // The caption swells less than the value, 15 % against 25 %, so the number stands out
        // while both move.
        addCountScaler(field.caption, 1.15f);
        addCountScaler(field.value, 1.25f);
        screen.pDataDesc[i] = &field.caption;
        screen.pDataValues[i] = &field.value;
    }
    addScreenButton(card, {"NextButton", {0.0f, -1.65f}, kCoral, icons::kNext, "next", "NTF_NEXT_BTN"});
    constexpr float kRowY = -2.95f;
    // An empty text makes addScreenButton choose the round form. Centres 1.25 apart with buttons
    // 1.0 across leave gaps of 0.25 in the row.
    addScreenButton(card, {"VictoryRetryButton", {-1.25f, kRowY}, kTeal, icons::kRetry, "", "NTF_TRY_AGAIN_BTN"});
    addScreenButton(card, {"VictoryMenuButton", {0.0f, kRowY}, kSlate, icons::kHome, "", "NTF_GO_MENU_BTN"});
    addScreenButton(card, {"VictoryShareButton", {1.25f, kRowY}, kAmber, icons::kShare, "", "NTF_SHARE_BTN"});
    screen.pMenuName = "SubVictory";
    screen.pMainPivot = &f.pivot;
    screen.pHeader = &header;
    screen.shareImage = MenuArt::shareCard();
    return f.root;
}

// Built like the victory screen but on a shorter card, with two fields and no count scalers, so
// these labels keep their size.
SceneObject& buildGameOverScreen(engine::Scene& scene) {
    ScreenFrame f = buildScreenFrame(scene, "SubGameOver", offstage::kAbove);
    SceneObject& card = addCard(f.content, 7.0f);
    // No text is given here; the label reaches the screen as txtMessage.
    engine::TextLabel& message = addLabel(card, "Message", {.position = {0.0f, 2.75f, -kLayerStep},
                                                           .size = 0.62f,
                                                           .color = palette::kCoral});
    Field best = addField(card, "Best", "best", 1.5f);
    Field total = addField(card, "Total", "total", 0.3f);
    addScreenButton(card, {"TryAgainButton", {0.0f, -1.05f}, kCoral, icons::kRetry, "try again", "NTF_TRY_AGAIN_BTN"});
    constexpr float kRowY = -2.4f;
    addScreenButton(card, {"GameOverMenuButton", {0.0f, kRowY}, kSlate, icons::kHome, "", "NTF_GO_MENU_BTN"});
    // The pivot carries the button's place in the row and the button sits at the pivot's origin,
    // so it appears at (1.25, -2.4). Whatever is done to the pivot's transform applies to the
    // whole button.
    SceneObject& sharePivot = addNode(card, "SharePivot", {1.25f, kRowY, 0.0f});
    addScreenButton(sharePivot, {"GameOverShareButton", {0.0f, 0.0f}, kAmber, icons::kShare, "", "NTF_SHARE"});
    auto& screen = f.root.addComponent<clSubGameOver>();
    screen.pMenuName = "SubGameOver";
    screen.pMainPivot = &f.pivot;
    screen.txtMessage = &message;
    // Only the values are handed over; the captions "best" and "total" are fixed text.
    screen.txtBestScore = &best.value;
    screen.txtOverallScore = &total.value;
    screen.sharePivot = &sharePivot;
    screen.shareImage = MenuArt::shareCard();
    return f.root;
}

}  // namespace content::menus::screens
