/*
 * Each frame step lets the local service advance and then turns claimed touches and mouse clicks
 * into taps on it; each GUI pass draws what the service reports as on screen and claims the area
 * covered. Hit testing and drawing take their rectangles from the same layout functions, so a
 * visible part and its tap area stay together. Input has its origin at the bottom left and GUI
 * pixels at the top left, so points are flipped on the way in and claims on the way out. The
 * service is held weakly, and both passes do nothing once it is gone.
 */
#include "src/platform/ads/clHouseAdsLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/render/Gui.h"
#include "src/platform/ads/clHouseAdsLayout.h"
#include "src/platform/ads/clHouseBannerView.h"
#include "src/platform/ads/clLocalAdService.h"

using engine::Color;
using engine::Gui;
using engine::Rect;
using engine::Vec2;

namespace {

using Align = engine::FontLibrary::Align;

void fill(Rect aRect, Color aColor, float aCorner) {
    Gui::setColor(aColor);
    Gui::shape(aRect, engine::Shape::roundedRect({aRect.width, aRect.height}, aCorner));
}

void write(Rect aRect, const std::string& aText, float aLineHeight, Color aColor, const std::string& aFont,
           Align aAlign = Align::Center) {
    Gui::setColor(aColor);
    Gui::text(aRect, aText, aLineHeight, aAlign, aFont);
}

// A polygon given in GUI pixels: the shape takes it y-up, and its bounds are where it is drawn.
void polygon(const std::vector<Vec2>& aPoints, Color aColor) {
    // The bounds start inverted so that the first point sets all four of them; the list must
    // therefore not be empty.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    std::vector<Vec2> local;
    local.reserve(aPoints.size());
    for (const Vec2 p : aPoints) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        local.push_back({p.x, -p.y});
    }
    Gui::setColor(aColor);
    Gui::shape({x0, y0, x1 - x0, y1 - y0}, engine::Shape::polygon(std::move(local)));
}

// A bar of `length` x `width` pixels centred on `centre`, its length along `degrees`
// (counter-clockwise on screen).
void bar(Vec2 aCentre, float aDegrees, float aLength, float aWidth, Color aColor) {
    const float r = aDegrees * engine::kDegToRad;
    // Half vectors from the centre to an end and to a side, with y negated because GUI y grows
    // downwards. At 0 degrees `along` is (length / 2, 0); at 90 degrees it is (0, -length / 2),
    // which points up the screen.
    const Vec2 along{0.5f * aLength * std::cos(r), -0.5f * aLength * std::sin(r)};
    const Vec2 across{-0.5f * aWidth * std::sin(r), -0.5f * aWidth * std::cos(r)};
    // The corners go round the outline in order; swapping two would make the sides cross.
    polygon({aCentre - along - across, aCentre + along - across, aCentre + along + across, aCentre - along + across},
            aColor);
}

// The rings of the picture: radius of the middle of each ring and where its door is, as shares of
// the picture's half size and degrees; then the barriers as ring and angle.
struct RingLook {
    float radius;
    float doorDegrees;
};
constexpr RingLook kRings[] = {{0.84f, 75.0f}, {0.63f, 210.0f}, {0.44f, 330.0f}, {0.26f, 130.0f}};
constexpr float kRingWidth = 0.075f;
constexpr float kDoorWidthDegrees = 40.0f;
// `ring` indexes kRings, so it must stay within that table.
constexpr struct {
    int ring;
    float degrees;
} kBarriers[] = {{0, 160.0f}, {1, 20.0f}, {2, 250.0f}};

}  // namespace

bool clHouseAdsLayer::stHit::operator==(const stHit& aOther) const {
    // Two weak pointers match when neither orders before the other. This compares ownership
    // without locking, so two empty pointers are equal and an expired one still differs from
    // another view's.
    return pTarget == aOther.pTarget && !pBanner.owner_before(aOther.pBanner) && !aOther.pBanner.owner_before(pBanner);
}

Vec2 clHouseAdsLayer::mScreen() {
    return {static_cast<float>(engine::Input::screenWidth()), static_cast<float>(engine::Input::screenHeight())};
}

// On a screen 1000 pixels high, input y 40 becomes GUI y 960.
Vec2 clHouseAdsLayer::mGuiPoint(Vec2 aScreenPoint) { return {aScreenPoint.x, mScreen().y - aScreenPoint.y}; }

void clHouseAdsLayer::mClaim(Rect aGuiRect) {
    // The rectangle's lower GUI edge becomes its origin in input space: with height 1000, a strip
    // from y 920 to 1000 is claimed from y 0, 80 high.
    engine::Input::claimArea({aGuiRect.x, mScreen().y - aGuiRect.yMax(), aGuiRect.width, aGuiRect.height});
}

// Taps: the service's events.

void clHouseAdsLayer::frameStep() {
    // The locked pointer keeps the service alive until the step is over.
    const std::shared_ptr<clLocalAdService> service = pService.lock();
    if (!service) return;
    // The service steps before the taps are read, so they are tested against what it shows after
    // this step.
    service->mFrameStep();
    mTakeTaps(*service);
}

clHouseAdsLayer::stHit clHouseAdsLayer::mHitAt(const clLocalAdService& aService, Vec2 aPoint) const {
    const Vec2 screen = mScreen();
    // The tests run in the reverse of the drawing order. Dialog and card cover the whole screen,
    // so each of these branches returns a target everywhere and nothing beneath can be hit.
    if (aService.mIsFormOnScreen()) {
        const clHouseAdsLayout::stDialog d = clHouseAdsLayout::mDialog(screen.x, screen.y);
        // The buttons lie inside the panel and so must be tested before it.
        if (clHouseAdsLayout::mContains(d.pAgree, aPoint)) return {enTarget::Agree, {}};
        if (clHouseAdsLayout::mContains(d.pDisagree, aPoint)) return {enTarget::Disagree, {}};
        return {clHouseAdsLayout::mContains(d.pPanel, aPoint) ? enTarget::Panel : enTarget::Backdrop, {}};
    }
    if (aService.mCardOnScreen()) {
        const bool close = clHouseAdsLayout::mContains(clHouseAdsLayout::mCard(screen.x, screen.y).pClose, aPoint);
        return {close ? enTarget::Close : enTarget::Card, {}};
    }
    const auto banners = aService.mBannersOnScreen();
    // Banners are drawn in list order, so the last one lies on top and the search goes backwards.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
        if (clHouseAdsLayout::mContains(clHouseAdsLayout::mView((*it)->pSize, (*it)->pPosition, screen.x, screen.y),
                                        aPoint))
            return {enTarget::Banner, *it};
    return {};
}

// A tap is a press that begins and ends on the same part of the adverts.
void clHouseAdsLayer::mTakeTaps(clLocalAdService& aService) {
    for (const engine::Touch& touch : engine::Input::claimedTouches()) {
        const auto press = std::find_if(pPresses.begin(), pPresses.end(),
                                        [&](const stPress& p) { return p.pTouchId == touch.id; });
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // A touch id that begins again replaces its old press, so there is at most one
                // entry per id.
                if (press != pPresses.end()) pPresses.erase(press);
                pPresses.push_back({touch.id, mHitAt(aService, mGuiPoint(touch.position))});
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                if (press == pPresses.end()) break;
                // The release is tested against what is on screen now: if a dialog has come up
                // over a pressed banner, the targets differ and no tap results. A cancelled touch
                // only drops its press.
                if (touch.phase == engine::TouchPhase::Ended && press->pHit == mHitAt(aService, mGuiPoint(touch.position)))
                    mTap(aService, press->pHit);
                // mTap reads the hit by reference, so the entry is erased only after that call.
                pPresses.erase(press);
                break;
            case engine::TouchPhase::Moved:
            // Movement is ignored: a finger may slide off a button and back, as only the two ends
            // of the press count.
            case engine::TouchPhase::Stationary:
                break;
        }
    }
    const Vec2 mouse = mGuiPoint(engine::Input::mousePosition());
    // The press is handled before the release, so a click that begins and ends within one frame
    // step still counts.
    if (engine::Input::claimedMouseButtonDown(engine::MouseButton::Left)) pMousePress = mHitAt(aService, mouse);
    if (engine::Input::claimedMouseButtonUp(engine::MouseButton::Left)) {
        if (pMousePress == mHitAt(aService, mouse)) mTap(aService, pMousePress);
        // Cleared so that a release without a recorded press matches no advert.
        pMousePress = {};
    }
}

void clHouseAdsLayer::mTap(clLocalAdService& aService, const stHit& aHit) {
    switch (aHit.pTarget) {
        case enTarget::Banner:
            if (const std::shared_ptr<clHouseBannerView> view = aHit.pBanner.lock()) aService.mTapBanner(view);
            break;
        case enTarget::Card:
            // The flag tells the service whether the close button was hit or the rest of the card.
            aService.mTapCard(false);
            break;
        case enTarget::Close:
            aService.mTapCard(true);
            break;
        case enTarget::Agree:
            aService.mAnswerForm(clLocalAdService::enAnswer::Agree);
            break;
        case enTarget::Disagree:
            aService.mAnswerForm(clLocalAdService::enAnswer::Disagree);
            break;
        case enTarget::Backdrop:
            // A tap beside the dialog counts as an answer too: later.
            aService.mAnswerForm(clLocalAdService::enAnswer::Later);
            break;
        // A tap on the panel between its buttons does nothing, so a near miss gives no answer.
        case enTarget::Panel:
        case enTarget::None:
            break;
    }
}

// Drawing, in the order things lie on each other: banners, the card, the dialog.

void clHouseAdsLayer::guiPass() {
    const std::shared_ptr<clLocalAdService> service = pService.lock();
    if (!service) return;
    // Depth and colour are shared GUI state; they are saved here and put back at the end for
    // whatever draws next.
    const int depthBefore = Gui::depth();
    const Color colorBefore = Gui::color();
    Gui::setDepth(cGUI_DEPTH);
    const Vec2 screen = mScreen();
    const Rect whole{0.0f, 0.0f, screen.x, screen.y};
    for (const std::shared_ptr<clHouseBannerView>& view : service->mBannersOnScreen()) {
        const Rect rect = clHouseAdsLayout::mView(view->pSize, view->pPosition, screen.x, screen.y);
        mDrawBanner(*view, rect);
        mClaim(rect);
        // Reported on each pass that draws the banner, not just on the first one after a load.
        service->mBannerDrawn(*view);
    }
    if (service->mCardOnScreen()) {
        mDrawCard(*service);
        // The whole screen is claimed, matching mHitAt, where every point belongs to the card
        // while no dialog is up.
        mClaim(whole);
    }
    if (service->mIsFormOnScreen()) {
        mDrawDialog();
        mClaim(whole);
    }
    Gui::setDepth(depthBefore);
    Gui::setColor(colorBefore);
}

void clHouseAdsLayer::mDrawButton(Rect aRect, const std::string& aText, Color aFace, Color aLip) const {
    const float corner = 0.3f * aRect.height;
    // The lip is the same shape moved down by a tenth of the height and drawn first, so only a
    // thin edge shows below the face. Layouts need that extra tenth free under a button; taps
    // count on the face only.
    fill({aRect.x, aRect.y + 0.1f * aRect.height, aRect.width, aRect.height}, aLip, corner);
    fill(aRect, aFace, corner);
    write(aRect, aText, 0.42f * aRect.height, pLook.pLightTextColor, pLook.pBoldFont);
}

void clHouseAdsLayer::mDrawRings(Rect aSquare) const {
    const float half = 0.5f * aSquare.width;
    const Vec2 centre{aSquare.x + half, aSquare.y + half};
    // One colour serves all rings. The barriers set their own, which is why they wait for a second
    // loop.
    Gui::setColor(pLook.pPanelColor);
    for (const RingLook& ring : kRings) {
        // With a half size of 100, the outermost ring runs from radius 80.25 to 87.75.
        const float outer = (ring.radius + 0.5f * kRingWidth) * half;
        const float inner = (ring.radius - 0.5f * kRingWidth) * half;
        Gui::shape({centre.x - outer, centre.y - outer, 2.0f * outer, 2.0f * outer},
                   engine::Shape::annulus(outer, inner, {{ring.doorDegrees, kDoorWidthDegrees}}));
    }
    for (const auto& b : kBarriers) {
        const float r = kRings[b.ring].radius * half;
        const float a = b.degrees * engine::kDegToRad;
        // Turned to its own angle, the bar points outwards from the centre and crosses the ring.
        // At 2.2 ring widths long it sticks out by 0.6 of a width on either side.
        bar({centre.x + r * std::cos(a), centre.y - r * std::sin(a)}, b.degrees, 2.2f * kRingWidth * half,
            0.07f * half, pLook.pInkColor);
    }
    const float goal = 0.08f * half;
    // A corner radius of half the side turns the square into a disc; the piece below is made the
    // same way.
    fill({centre.x - goal, centre.y - goal, 2.0f * goal, 2.0f * goal}, pLook.pPanelColor, goal);
    const float piece = 0.065f * half;
    // The piece's upper edge is at 0.96 - 0.065 = 0.895 of the half size, just clear of the
    // outermost ring, which ends at 0.8775.
    const float track = 0.96f * half;
    fill({centre.x - piece, centre.y + track - piece, 2.0f * piece, 2.0f * piece}, pLook.pAccentColor, piece);
}

void clHouseAdsLayer::mDrawBanner(const clHouseBannerView& aView, Rect aRect) const {
    const clHouseAdsLayout::stBanner b = clHouseAdsLayout::mBanner(aRect);
    const bool strip = aView.pSize == enAdSize::SmartBanner;
    // The strip runs from edge to edge and keeps square corners; the medium rectangle gets rounded
    // ones.
    fill(b.pStrip, pLook.pBannerColor, strip ? 0.0f : 0.06f * aRect.width);
    mDrawRings(b.pIcon);
    write(b.pTitle, pLook.pTitle, 0.8f * b.pTitle.height, pLook.pLightTextColor, pLook.pBoldFont, Align::Left);
    write(b.pLine, pLook.pBannerLine, 0.78f * b.pLine.height, pLook.pSoftTextColor, pLook.pRegularFont, Align::Left);
    mDrawButton(b.pPlay, pLook.pPlay, pLook.pAccentColor, pLook.pAccentLipColor);
    fill(b.pTag, pLook.pTagColor, 0.3f * b.pTag.height);
    write(b.pTag, pLook.pTag, 0.7f * b.pTag.height, pLook.pLightTextColor, pLook.pBoldFont);
}

void clHouseAdsLayer::mDrawCard(const clLocalAdService& aService) const {
    const Vec2 screen = mScreen();
    const clHouseAdsLayout::stCard c = clHouseAdsLayout::mCard(screen.x, screen.y);
    fill({0.0f, 0.0f, screen.x, screen.y}, pLook.pCardColor, 0.0f);
    fill(c.pTag, pLook.pTagColor, 0.3f * c.pTag.height);
    write(c.pTag, pLook.pTag, 0.7f * c.pTag.height, pLook.pLightTextColor, pLook.pBoldFont);
    write(c.pTitle, pLook.pTitle, 0.75f * c.pTitle.height, pLook.pLightTextColor, pLook.pBoldFont);
    mDrawRings(c.pRings);
    write(c.pLines, pLook.pCardLines, 0.36f * c.pLines.height, pLook.pLightTextColor, pLook.pRegularFont);
    mDrawButton(c.pPlay, pLook.pPlay, pLook.pAccentColor, pLook.pAccentLipColor);
    // guiPass calls this only while a card is on screen, so the pointer is not null here.
    if (aService.mCardOnScreen()->pRewarded) {
        const int left = aService.mRewardSecondsLeft();
        // The number is appended without a space, so pRewardIn must end with its own. At zero the
        // text changes to the earned one.
        write(c.pReward, left > 0 ? pLook.pRewardIn + std::to_string(left) : pLook.pRewardEarned,
              0.6f * c.pReward.height, pLook.pLightTextColor, pLook.pBoldFont);
    }
    // The layout makes this rectangle square, so half its width as the corner radius gives a
    // circle.
    fill(c.pClose, pLook.pCloseColor, 0.5f * c.pClose.width);
    const Vec2 mid{c.pClose.x + 0.5f * c.pClose.width, c.pClose.y + 0.5f * c.pClose.height};
    const float arm = 0.46f * c.pClose.width, thick = 0.09f * c.pClose.width;
    bar(mid, 45.0f, arm, thick, pLook.pLightTextColor);
    bar(mid, -45.0f, arm, thick, pLook.pLightTextColor);
}

void clHouseAdsLayer::mDrawDialog() const {
    const Vec2 screen = mScreen();
    const clHouseAdsLayout::stDialog d = clHouseAdsLayout::mDialog(screen.x, screen.y);
    const float u = clHouseAdsLayout::mUnit(screen.x, screen.y);
    fill({0.0f, 0.0f, screen.x, screen.y}, pLook.pDimColor, 0.0f);
    // A shadow: the panel's shape in translucent black, 0.12 units lower, drawn before the panel
    // covers most of it.
    fill({d.pPanel.x, d.pPanel.y + 0.12f * u, d.pPanel.width, d.pPanel.height}, {0.0f, 0.0f, 0.0f, 0.3f}, 0.35f * u);
    fill(d.pPanel, pLook.pPanelColor, 0.35f * u);
    write(d.pTitle, pLook.pDialogTitle, 0.72f * d.pTitle.height, pLook.pInkColor, pLook.pBoldFont);
    // The line height follows the unit, not the box, since the body holds several lines: 2.7 units
    // of height take five lines of 0.46.
    write(d.pBody, pLook.pDialogBody, 0.46f * u, pLook.pInkSoftColor, pLook.pRegularFont);
    mDrawButton(d.pAgree, pLook.pAgree, pLook.pAccentColor, pLook.pAccentLipColor);
    mDrawButton(d.pDisagree, pLook.pDisagree, pLook.pMutedColor, pLook.pMutedLipColor);
    write(d.pHint, pLook.pLater, 0.5f * d.pHint.height, pLook.pSoftTextColor, pLook.pRegularFont);
}
