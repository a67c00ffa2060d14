/*
 * Builds the dark sheets that dim what lies behind a sub menu or a popup, and registers one
 * template for each. Both come from buildShadow and differ in name and sorting layer. The sheet is
 * one solid sprite; a colour fader on the same object drives its tint, and clFadeShadow holds that
 * fader.
 */
#include "content/menus/ShadowTemplates.h"

#include "content/menus/MenuArt.h"
#include "content/menus/MenuTemplates.h"
#include "content/menus/MenuWidgets.h"
#include "engine/scene/Scene.h"
#include "src/menus/clFadeShadow.h"
#include "src/menus/clMenuColorFader.h"

namespace content::menus {
namespace {

// Covers every portrait screen at the menu camera's size (10.24 units high, 11.2 on tall phones).
constexpr engine::Vec2 kShadowSize{12.0f, 12.0f};
// In front of where the shadow is placed: half way to the popup behind it.
constexpr float kShadowDepth = -0.5f;
constexpr float kShadowFadeTime = 0.25f;

engine::SceneObject& buildShadow(engine::Scene& scene, const char* name, const char* sortingLayer) {
    engine::SceneObject& root = scene.create(name);
    root.transform().setLocalPosition({0.0f, 0.0f, kShadowDepth});
    putOnMenuLayer(root);
    auto& sprite = root.addComponent<engine::SpriteRenderer>();
    sprite.texture = MenuArt::solid();
    sprite.size = kShadowSize;
    sprite.color = palette::kDim;
    sprite.setSortingLayerName(sortingLayer);
    auto& fader = root.addComponent<clMenuColorFader>();
    fader.initialState = clMenuColorFader::STATE_FADE_IN;
    fader.style = clMenuColorFader::STYLE_DEFAULT;
    fader.fadeSprite = &sprite;
    fader.fadedInColor = palette::kDim;
    // The same red, green and blue with alpha 0, so a fade changes opacity alone: half way from
    // clear to 0.62 is 0.31. Fading to plain transparent black would shift the tint on the way.
    fader.fadedOutColor = {palette::kDim.r, palette::kDim.g, palette::kDim.b, 0.0f};
    fader.interpolationTime = kShadowFadeTime;
    root.addComponent<clFadeShadow>().fader = &fader;
    return root;
}

}  // namespace

void registerShadowTemplates(engine::TemplateRegistry& templates) {
    templates.add(kSubMenuShadowTemplate,
                  [](engine::Scene& s) -> engine::SceneObject& { return buildShadow(s, "SubMenuShadow", kSortingMenu); });
    templates.add(kPopupShadowTemplate,
                  [](engine::Scene& s) -> engine::SceneObject& { return buildShadow(s, "PopupShadow", kSortingPopup); });
}

}  // namespace content::menus
