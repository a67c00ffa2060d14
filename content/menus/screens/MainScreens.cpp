// The main menu, options, pause and tutorial screens.
#include "content/menus/MenuArt.h"
#include "content/menus/MenuIcons.h"
#include "content/menus/ScreenFrame.h"
#include "content/menus/screens/MenuScreens.h"
#include "content/menus/screens/ScreenParts.h"
#include "src/menus/clMenuScaler.h"
#include "src/menus/screens/clSubMain.h"
#include "src/menus/screens/clSubOptions.h"
#include "src/menus/screens/clSubPause.h"
#include "src/menus/screens/clSubTutorial.h"

namespace content::menus::screens {
namespace {

using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// Rings are light on the dark background and ink on the pale cards.
constexpr Color kRingLight = palette::kOnDark;
constexpr Color kRingOnCard = palette::kInk;

// Four rings with their doors and the piece, as the play field shows them.
void addEmblem(SceneObject& parent, Vec3 at, float outer, Color rings) {
    // All parts hang from this node and scale with outer, so the emblem can be moved or resized
    // through the two arguments alone. An outer of 1.3 gives radii of 1.3, 0.988, 0.702 and 0.429.
    SceneObject& emblem = addNode(parent, "Emblem", at);
    const float radii[] = {outer, 0.76f * outer, 0.54f * outer, 0.33f * outer};
    const float doors[] = {270.0f, 40.0f, 160.0f, 300.0f};
    const char* names[] = {"RingA", "RingB", "RingC", "RingD"};
    // The empty position keeps the rings concentric; the three arrays are read in step, outermost
    // ring first.
    for (int i = 0; i < 4; ++i) addRing(emblem, names[i], {}, radii[i], 0.075f * outer, doors[i], rings);
    // At an outer radius of 1.3 the piece is centred 1.482 below the middle, so it waits outside
    // the outermost ring.
    addDisc(emblem, "Piece", {0.0f, -1.14f * outer, -kLayerStep}, 0.085f * outer, palette::kCoral);
}

}  // namespace

// Unlike the other screens here, this one has no card: its parts lie straight on the dark
// background, which is why the texts use the kOnDark colours.
SceneObject& buildMainScreen(Scene& scene) {
    ScreenFrame f = buildScreenFrame(scene, "SubMain", offstage::kLeft);
    addEmblem(f.content, {0.0f, 2.9f, 0.0f}, 1.3f, kRingLight);
    addLabel(f.content, "Title", {.position = {0.0f, 0.62f, -kLayerStep},
                                  .text = "gyrolane",
                                  .size = 0.86f,
                                  .color = palette::kOnDark});
    addScreenButton(f.content, {"PlayButton", {0.0f, -0.72f}, kCoral, icons::kPlay, "play", "NTF_BTN_PLAY"});
    struct Round {
        const char* name;
        float x;
        Look look;
        const char* icon;
        const char* caption;
        const char* notification;
    };
    constexpr float kRowY = -2.2f;
    // The three buttons share one row and differ just in these values. Their text is left empty
    // and the caption is added as a separate part at the same place, because the buttons show an
    // icon alone.
    for (const Round& r : {Round{"LevelsButton", -1.35f, kTeal, icons::kLevels, "levels", "NTF_BTN_LEVEL_SELECT"},
                           Round{"OptionsButton", 0.0f, kSlate, icons::kOptions, "options", "NTF_BTN_OPTIONS"},
                           Round{"ScoresButton", 1.35f, kAmber, icons::kScores, "scores", "NTF_BTN_SCORES"}}) {
        addScreenButton(f.content, {r.name, {r.x, kRowY}, r.look, r.icon, "", r.notification});
        addCaption(f.content, r.caption, {r.x, kRowY}, palette::kOnDarkSoft);
    }
    constexpr float kSocialY = -3.66f;
    // Every tuple must deduce to the same type (three C strings and a float) or the braced list
    // will not compile. The buttons are 1.62 wide, so the right one covers 0.11 to 1.73 and the
    // gap between them is 0.22.
    for (const auto& [name, x, text, notification] :
         {std::tuple{"TwitterButton", -0.92f, "twitter", "BTN_TWEETER"},
          std::tuple{"FacebookButton", 0.92f, "facebook", "BTN_FACEBOOK"}})
        addButton(f.content, name, {.position = {x, kSocialY, -2.0f * kLayerStep},
                                    .size = {1.62f, 0.56f},
                                    .color = palette::kSlateDeep,
                                    .lipColor = {0.30f, 0.30f, 0.35f, 1.0f},
                                    .text = text,
                                    .textSize = 0.25f,
                                    .touchUpNotification = notification});
    auto& screen = f.root.addComponent<clSubMain>();
    screen.pMenuName = "SubMain";
    screen.pMainPivot = &f.pivot;
    return f.root;
}

namespace {
// The on and off tints of the music and sound buttons' faces.
constexpr Color kSoundOn = palette::kTeal;
constexpr Color kSoundOff{0.74f, 0.74f, 0.77f, 1.0f};
}  // namespace

SceneObject& buildOptionsScreen(Scene& scene) {
    ScreenFrame f = buildScreenFrame(scene, "SubOptions", offstage::kRight);
    SceneObject& card = addCard(f.content, 7.6f);
    addTitle(card, "options", 3.1f, palette::kInk);
    // The face starts in the on colour. The lip is a neutral slate because the screen gets just
    // the faces to tint, so one lip has to suit both states.
    constexpr Look kSoundLook{kSoundOn, palette::kSlateDeep};
    IconButtonParts music =
        addScreenButton(card, {"MusicButton", {0.0f, 1.7f}, kSoundLook, icons::kMusic, "music", "NTF_MUSIC_BTN"});
    IconButtonParts sound =
        addScreenButton(card, {"SoundButton", {0.0f, 0.4f}, kSoundLook, icons::kSound, "sound", "NTF_SOUND_BTN"});
    addScreenButton(card, {"TutorialButton", {0.0f, -0.9f}, kCoral, icons::kTutorial, "tutorial",
                           "NTF_RESET_TUTORIAL_BTN"});
    // Created without a text; the screen component reaches it through txtCopyright.
    engine::TextLabel& credit = addLabel(card, "Credit", {.position = {0.0f, -1.95f, -kLayerStep},
                                                         .size = 0.22f,
                                                         .color = palette::kInkSoft,
                                                         .font = kFontRegular});
    addScreenButton(card, {"OptionsBackButton", {0.0f, -2.95f}, kSlate, icons::kBack, "", "NTF_BACK_BTN_PRESSED"});
    auto& screen = f.root.addComponent<clSubOptions>();
    screen.pMenuName = "SubOptions";
    screen.pMainPivot = &f.pivot;
    // The screen needs the face renderers themselves to switch their colour. music and sound hold
    // references, so these pointers lead to scene components and outlive the two locals.
    screen.btnMusic = &music.button.face;
    screen.btnSfx = &sound.button.face;
    screen.txtCopyright = &credit;
    screen.soundColorOnState = kSoundOn;
    screen.soundColorOffState = kSoundOff;
    return f.root;
}

// This screen waits above the view, while the others in this file wait to the left or right. Its
// buttons are 1.3 apart, the same spacing as on the options card.
SceneObject& buildPauseScreen(Scene& scene) {
    ScreenFrame f = buildScreenFrame(scene, "SubPause", offstage::kAbove);
    SceneObject& card = addCard(f.content, 5.9f);
    addTitle(card, "paused", 2.25f, palette::kInk);
    addScreenButton(card, {"ContinueButton", {0.0f, 0.85f}, kCoral, icons::kPlay, "continue", "NTF_CONTINUE_BTN"});
    addScreenButton(card, {"RetryButton", {0.0f, -0.45f}, kTeal, icons::kRetry, "retry", "NTF_RETRY_BTN"});
    addScreenButton(card, {"MenuButton", {0.0f, -1.75f}, kSlate, icons::kHome, "menu", "NTF_GO_MENU_BTN"});
    auto& screen = f.root.addComponent<clSubPause>();
    screen.pMenuName = "SubPause";
    screen.pMainPivot = &f.pivot;
    return f.root;
}

namespace {
// How to play: a door over the piece, a tap, the piece one ring further in.
void addHowToPlay(SceneObject& card, Vec3 at) {
    // Everything is placed relative to this node, so the whole picture moves with at.
    SceneObject& picture = addNode(card, "HowToPlay", at);
    const float radii[] = {1.32f, 1.0f, 0.71f, 0.44f};
    // The outermost ring's door, at 270, is the one over the piece, which lies straight below the
    // centre.
    const float doors[] = {270.0f, 60.0f, 180.0f, 320.0f};
    const char* names[] = {"RingA", "RingB", "RingC", "RingD"};
    for (int i = 0; i < 4; ++i) addRing(picture, names[i], {}, radii[i], 0.085f, doors[i], kRingOnCard);
    // The outer track lies outside the first ring's radius of 1.32. The next track is exactly
    // midway between the first two rings, at 1.32 and 1.0. Changing those radii means changing the
    // tracks too.
    constexpr float kOuterTrack = -1.55f;
    constexpr float kNextTrack = -1.16f;
    // The coral of the piece at 35% opacity, a ghost that marks where it came from; the solid disc
    // shows where it lands.
    addDisc(picture, "PieceBefore", {0.0f, kOuterTrack, -kLayerStep}, 0.12f, {0.980f, 0.420f, 0.345f, 0.35f});
    addDisc(picture, "PieceAfter", {0.0f, kNextTrack, -kLayerStep}, 0.12f, palette::kCoral);
    // The arrow sits beside the path, at the middle of the hop: half of -1.55 and -1.16 together
    // is -1.355.
    addLabel(picture, "Hop", {.position = {0.42f, 0.5f * (kOuterTrack + kNextTrack), -kLayerStep},
                              .text = icons::kHop,
                              .size = 0.36f,
                              .color = palette::kCoral,
                              .font = kFontIcons});
    engine::TextLabel& tap = addLabel(picture, "Tap", {.position = {1.45f, -1.25f, -kLayerStep},
                                                       .text = icons::kTap,
                                                       .size = 0.62f,
                                                       .color = palette::kInkSoft,
                                                       .font = kFontIcons});
    // Keeps the tap glyph pulsing between 88% and 108% of its size. The scaler goes on the glyph's
    // own object, so the rest of the picture stays still.
    auto& pulse = tap.sceneObject().addComponent<clMenuScaler>();
    pulse.initialState = clMenuScaler::STATE_SCALE_IN;
    pulse.style = clMenuScaler::STYLE_LOOP;
    pulse.scaledOutScale = {0.88f, 0.88f, 1.0f};
    pulse.scaledInScale = {1.08f, 1.08f, 1.0f};
    pulse.interpolationTime = 0.5f;
}
}  // namespace

SceneObject& buildTutorialScreen(Scene& scene) {
    ScreenFrame f = buildScreenFrame(scene, "SubTutorial", offstage::kRight);
    SceneObject& card = addCard(f.content, 8.1f);
    addTitle(card, "how to play", 3.45f, palette::kInk);
    // One step in front of the card, so that the rings, which have no depth offset of their own,
    // do not share its depth.
    addHowToPlay(card, {0.0f, 1.25f, -kLayerStep});
    // The lines are broken by hand to fit the card. The 30 seconds are plain text and not taken
    // from a game constant, so they must be edited here if the time limit changes.
    addLabel(card, "Rules", {.position = {0.0f, -1.45f, -kLayerStep},
                             .text = "Tap when a door is over the piece:\nit hops one ring inward.\n"
                                     "No door, or a barrier: back out.\nReach the centre in 30 seconds!",
                             .size = 0.235f,
                             .color = palette::kInkSoft,
                             .font = kFontRegular});
    addScreenButton(card, {"TutorialPlayButton", {0.0f, -3.05f}, kCoral, icons::kPlay, "play", "NTF_GO_GAME_BTN"});
    auto& screen = f.root.addComponent<clSubTutorial>();
    screen.pMenuName = "SubTutorial";
    screen.pMainPivot = &f.pivot;
    return f.root;
}

}  // namespace content::menus::screens
