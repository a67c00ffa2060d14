/*
 * Keeps a list of fades keyed by GUI depth and draws each as a solid texture stretched over the
 * screen. mFade finds or makes the fader, then starts, restarts or reports on the entry at its
 * depth; frameStep moves enabled entries on, and guiPass draws them with the opacity that step
 * left. A finished entry stays and is still drawn until a poll with the kill flag or mFadeKill
 * removes it. Once the list is empty, the next frame step hands the fader's object over for
 * destruction, so lookups pass over dying objects.
 */
#include "src/core/clScreenFader.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace {

// Below this squared distance two colours share a texture.
constexpr float cSAME_COLOR_DISTANCE = 1e-10f;

// Walks up the parents as well, so a fader below a marked ancestor counts as dying though its own
// object carries no mark.
bool isDying(const engine::SceneObject& aObject) {
    for (const engine::SceneObject* o = &aObject; o; o = o->parent())
        if (o->isMarkedForDestruction()) return true;
    return false;
}

// A fader on a live object: not one that removes itself at the end of this frame.
bool isUsable(const clScreenFader* aFader) {
    return aFader && aFader->sceneObject().activeInHierarchy() && !isDying(aFader->sceneObject());
}

// Depth-first search. An inactive or marked object cuts off its whole subtree, which is why a hit
// needs no further check of its ancestors.
clScreenFader* findInTree(const engine::SceneObject& aObject) {
    if (!aObject.activeSelf() || aObject.isMarkedForDestruction()) return nullptr;
    if (auto* fader = aObject.getComponent<clScreenFader>()) return fader;
    for (const engine::SceneObject* child : aObject.children())
        if (clScreenFader* fader = findInTree(*child)) return fader;
    return nullptr;
}

// 0..1 to 0..255, an exact half going to the even neighbour (the default rounding mode).
uint32_t toByte(float aChannel) {
    // Clamping first keeps the result within 0 to 255, so the bytes packed in mGetTexture cannot
    // run into each other. Example: 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint32_t>(std::nearbyint(engine::clamp01(aChannel) * 255.0f));
}

float squaredDistance(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

clScreenFader* clScreenFader::mFindLive() {
    // The remembered fader is tried first; the walk over the scene covers an empty reference and
    // one whose object is inactive or dying.
    if (isUsable(pInstance.get())) return pInstance.get();
    for (const engine::SceneObject* root : engine::Runtime::current().scene().roots())
        if (clScreenFader* fader = findInTree(*root)) return fader;
    return nullptr;
}

clScreenFader& clScreenFader::Instance() {
    clScreenFader* fader = mFindLive();
    if (!fader) {
        engine::SceneObject& holder = engine::Runtime::current().scene().create(cOBJECT_NAME);
        fader = &holder.addComponent<clScreenFader>();
    }
    // Stored on each call, because the search may have found another fader than the one
    // remembered.
    pInstance = fader;
    return *fader;
}

bool clScreenFader::mFade(int32_t aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd,
                          float aDuration, bool aKillWhenDone) {
    clScreenFader& fader = Instance();
    for (stFade& fade : fader.pFadeList) {
        if (fade.pGUI.pDepth != aGUIDepth) continue;
        // Exact comparison works because a poll repeats the same constants. Other end points
        // restart the entry, while a poll that differs only in colour or duration does not.
        if (fade.pGUI.pAlpha.pBegin != aAlphaBegin || fade.pGUI.pAlpha.pEnd != aAlphaEnd) {
            mUpdateFade(fade, aAlphaBegin, aAlphaEnd, aDuration);
            return true;
        }
        if (fade.pSate == enFadeState::Fading) return true;
        // The erase invalidates fade and the loop's iterators, so the return must follow at once.
        // After a kill the same call would start the fade anew: callers have to stop polling at
        // the first false.
        if (fade.pSate == enFadeState::Done && aKillWhenDone) fader.mDelFade(aGUIDepth);
        return false;
    }
    fader.mAddFade(aGUIDepth, aColor, aAlphaBegin, aAlphaEnd, aDuration);
    return true;
}

void clScreenFader::mFadeKill(int32_t aGUIDepth) {
    if (clScreenFader* fader = mFindLive()) fader->mDelFade(aGUIDepth);
}

std::shared_ptr<engine::Texture> clScreenFader::mGetTexture(engine::Color aColor) {
    for (const stTexture& entry : pTextureList)
        if (squaredDistance(entry.pColor, aColor) < cSAME_COLOR_DISTANCE) return entry.pT2D;
    // Packed as alpha, red, green, blue from the high byte down: opaque black becomes 0xFF000000.
    const uint32_t argb = toByte(aColor.a) << 24 | toByte(aColor.r) << 16 | toByte(aColor.g) << 8 | toByte(aColor.b);
    auto texture = engine::Texture::fromPixels("ScreenFader colour " + std::to_string(pTextureList.size()),
                                               cTEXTURE_WIDTH, cTEXTURE_HEIGHT,
                                               std::vector<uint32_t>(cTEXTURE_SIZE, argb));
    pTextureList.push_back({aColor, texture});
    return texture;
}

void clScreenFader::mAddFade(int32_t aGUIDepth, engine::Color aColor, float aAlphaBegin, float aAlphaEnd,
                             float aDuration) {
    stFade fade;
    fade.pEnabled = true;
    fade.pSate = enFadeState::Fading;
    fade.pDuration = aDuration;
    fade.pFrequency = mFrequency(aDuration);
    fade.pTime = 0.0f;
    fade.pTexture = mGetTexture(aColor);
    fade.pGUI.pDepth = aGUIDepth;
    // The current opacity starts at the begin value, so a GUI pass that comes before the first
    // step already draws the right picture.
    fade.pGUI.pAlpha = {aAlphaBegin, aAlphaBegin, aAlphaEnd};
    pFadeList.push_back(fade);
}

void clScreenFader::mUpdateFade(stFade& fade, float aAlphaBegin, float aAlphaEnd, float aDuration) {
    fade.pGUI.pAlpha.pBegin = aAlphaBegin;
    fade.pGUI.pAlpha.pEnd = aAlphaEnd;
    fade.pDuration = aDuration;
    fade.pFrequency = mFrequency(aDuration);
    fade.pTime = 0.0f;
    fade.pEnabled = true;
    fade.pSate = enFadeState::Fading;
}

void clScreenFader::mDelFade(int32_t aGUIDepth) {
    // The test reads i before lowering it, so the unsigned index reaches 0 without wrapping round.
    for (size_t i = pFadeList.size(); i-- > 0;) {
        if (pFadeList[i].pGUI.pDepth == aGUIDepth) {
            pFadeList.erase(pFadeList.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

float clScreenFader::mFrequency(float aDuration) { return aDuration > 0.0f ? 1.0f / aDuration : 0.0f; }

// pTime counts in fractions of the duration. With a duration of 0.5 the frequency is 2, so a step
// of 0.1 s adds 0.2, and a fade from 0 to 1 then stands at opacity 0.2.
void clScreenFader::mAdvance(stFade& fade, float aStep) {
    stFadeGUIAlpha& alpha = fade.pGUI.pAlpha;
    // A fade without a positive duration is over at its first step.
    fade.pTime = fade.pDuration > 0.0f ? fade.pTime + fade.pFrequency * aStep : 1.0f;
    const float value = alpha.pBegin + (alpha.pEnd - alpha.pBegin) * engine::clamp01(fade.pTime);
    // Reaching the end of the time also finishes: begin + (end - begin) can miss end by a
    // rounding step, and a fade with equal begin and end never passes its end value.
    const bool finished = (alpha.pBegin < alpha.pEnd && value >= alpha.pEnd) ||
                          (alpha.pBegin > alpha.pEnd && value <= alpha.pEnd) || fade.pTime >= 1.0f;
    if (finished) {
        // The exact end value replaces any rounding error. Clearing pEnabled stops further steps,
        // but guiPass does not look at that flag and goes on drawing the entry.
        alpha.pCurrent = alpha.pEnd;
        fade.pEnabled = false;
        fade.pSate = enFadeState::Done;
    } else {
        alpha.pCurrent = value;
    }
}

void clScreenFader::onCreate() {
    // The program has a single scene, so surviving a change of scene asks for nothing more.
    if (!isUsable(pInstance.get())) pInstance = this;
}

void clScreenFader::beforeFirstStep() { pEnabled = true; }

void clScreenFader::frameStep() {
    if (!pEnabled) return;
    const float step = engine::Time::timeScale() == 0.0f ? cPAUSED_STEP : engine::Time::frameTime();
    for (stFade& fade : pFadeList)
        if (fade.pEnabled) mAdvance(fade, step);
    // Finished entries count too: the black left by clFades::mToBlack keeps the fader alive until
    // another fade replaces or removes it.
    if (!pFadeList.empty()) return;
    if (pInstance == this) pInstance = nullptr;
    sceneObject().scene().destroy(sceneObject());
}

void clScreenFader::guiPass() {
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Input::screenWidth()),
                              static_cast<float>(engine::Input::screenHeight())};
    // The GUI depth is shared by every behaviour's pass: hand it back as it was found.
    const int depthBefore = engine::Gui::depth();
    for (const stFade& fade : pFadeList) {
        // Written as a negation so that a NaN opacity is skipped along with zero and negative
        // ones.
        if (!(fade.pGUI.pAlpha.pCurrent > 0.0f)) continue;
        engine::Gui::setDepth(fade.pGUI.pDepth);
        // The colour is in the texture already, so the GUI colour is white and carries just the
        // opacity.
        engine::Gui::setColor({1.0f, 1.0f, 1.0f, fade.pGUI.pAlpha.pCurrent});
        engine::Gui::drawTexture(screen, fade.pTexture);
        engine::Gui::setColor(engine::Color::white());
    }
    engine::Gui::setDepth(depthBefore);
}

void clScreenFader::onApplicationQuit() { pInstance = nullptr; }
