/*
 * Supplies the look of the local adverts and the strip behind the banner. The layer's builder only
 * fills in colours, fonts and wording, and is registered under the name the local service defines
 * for it. The cover is added separately to the ad manager's tree, where it is placed from the menu
 * camera's size and handed to the behaviour that moves it.
 */
#include "content/ads/AdsTemplates.h"

#include "content/gameplay/GameplayTemplates.h"
#include "content/menus/MenuArt.h"
#include "content/menus/MenuWidgets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "src/platform/ads/clAdViews.h"
#include "src/platform/ads/clHouseAdsLayer.h"
#include "src/platform/ads/clLocalAdService.h"
#include "src/platform/clAdsCover.h"

namespace content {
namespace {

namespace palette = menus::palette;

// The cover reaches from the banner's top edge on the reference screen well below the menu
// camera's view, so that lowered on a tall screen it still fills the banner's place.
constexpr float kCoverHeight = 2.5f;
// The menu camera sees 10.24 units of height, so 12 units of width fill views up to an aspect of
// about 1.17.
constexpr float kCoverWidth = 12.0f;
constexpr int kCoverSortingOrder = 100;

engine::SceneObject& buildHouseAds(engine::Scene& scene) {
    engine::SceneObject& root = scene.create("HouseAds");
    clHouseAdsLayer& layer = root.addComponent<clHouseAdsLayer>();
    clHouseAdsLayer::stLook& look = layer.pLook;
    // The same ink as the cover made in addAdsCover; change both together or the banner and its
    // surround will differ.
    look.pBannerColor = palette::kInk;
    look.pCardColor = palette::kTealDeep;
    look.pPanelColor = palette::kPanel;
    look.pInkColor = palette::kInk;
    look.pInkSoftColor = palette::kInkSoft;
    look.pLightTextColor = palette::kPanel;
    look.pSoftTextColor = palette::kSlate;
    look.pAccentColor = palette::kCoral;
    look.pAccentLipColor = palette::kCoralDeep;
    look.pMutedColor = palette::kSlate;
    look.pMutedLipColor = palette::kSlateDeep;
    look.pTagColor = palette::kTeal;
    look.pCloseColor = {0.0f, 0.0f, 0.0f, 0.35f};
    look.pDimColor = palette::kDim;
    look.pBoldFont = menus::kFontBold;
    look.pRegularFont = menus::kFontRegular;
    look.pTitle = "GYROLANE";
    look.pBannerLine = "Four rings. One way in.";
    // Line breaks are set by hand here and in the dialog text, so longer wording needs its own
    // breaks.
    look.pCardLines = "Four rings, one door each.\nReach the centre in 30 seconds.";
    look.pPlay = "PLAY";
    look.pTag = "Ad";
    look.pRewardIn = "Reward in ";
    look.pRewardEarned = "Reward earned";
    look.pDialogTitle = "Your privacy";
    look.pDialogBody =
        "Gyrolane is free and shows\nadverts. May we use data from\nthis device to choose adverts\nthat suit you?";
    look.pAgree = "Agree";
    look.pDisagree = "Disagree";
    look.pLater = "Tap outside to decide later";
    return root;
}

}  // namespace

void registerAdsTemplates(engine::Runtime& runtime) {
    runtime.templates().add(clLocalAdService::cLAYER_TEMPLATE, buildHouseAds);
}

void addAdsCover(engine::SceneObject& adManagerRoot) {
    const float viewHeight = 2.0f * kMenuCameraSize;
    // The view runs from -kMenuCameraSize at the bottom to +kMenuCameraSize at the top, so the
    // banner's fraction of the height is counted up from the bottom edge.
    const float bannerTop = -kMenuCameraSize + cBANNER_HEIGHT_FRACTION * viewHeight;
    // The sprite is placed by its centre: half its height, 1.25, below the banner's top puts the
    // two top edges level.
    engine::SceneObject& cover = menus::addNode(adManagerRoot, "AdsCover", {0.0f, bannerTop - 0.5f * kCoverHeight, 0.0f});
    auto& sprite = cover.addComponent<engine::SpriteRenderer>();
    sprite.texture = menus::MenuArt::solid();
    sprite.size = {kCoverWidth, kCoverHeight};
    sprite.color = palette::kInk;
    sprite.setSortingLayerName(menus::kSortingPopup);
    sprite.sortingOrder = kCoverSortingOrder;
    adManagerRoot.addComponent<clAdsCover>().adsCover = &cover;
}

}  // namespace content
