#include "content/menus/MenuWidgets.h"

#include "content/Layers.h"
#include "content/menus/MenuArt.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/clGameDefs.h"
#include "src/menus/clMenuTouchComponent.h"

namespace content::menus {
namespace {

constexpr float kLipDrop = 0.07f;

engine::SpriteRenderer& addSprite(engine::SceneObject& object, std::shared_ptr<engine::Texture> texture,
                                  engine::Vec2 size, engine::Color color, const char* sortingLayer) {
    auto& sprite = object.addComponent<engine::SpriteRenderer>();
    sprite.texture = std::move(texture);
    sprite.size = size;
    sprite.color = color;
    sprite.setSortingLayerName(sortingLayer);
    return sprite;
}

}  // namespace

engine::SceneObject& addNode(engine::SceneObject& parent, std::string name, engine::Vec3 localPosition) {
    engine::SceneObject& node = parent.scene().create(std::move(name), &parent);
    node.transform().setLocalPosition(localPosition);
    node.setLayer(kLayerUI);
    return node;
}

engine::SpriteRenderer& addPanel(engine::SceneObject& parent, std::string name, const PanelSpec& spec) {
    engine::SceneObject& node = addNode(parent, std::move(name), spec.position);
    const engine::Vec2 shown{spec.size.x + spec.feather, spec.size.y + spec.feather};
    return addSprite(node, MenuArt::roundedRect(spec.size, spec.cornerRadius, spec.feather), shown, spec.color,
                     spec.sortingLayer);
}

engine::TextLabel& addLabel(engine::SceneObject& parent, std::string name, const LabelSpec& spec) {
    engine::SceneObject& node = addNode(parent, std::move(name), spec.position);
    auto& label = node.addComponent<engine::TextLabel>();
    label.setFont(spec.font);
    label.setCharacterSize(spec.size);
    label.setText(spec.text);
    label.color = spec.color;
    label.anchor = spec.anchor;
    label.setSortingLayerName(spec.sortingLayer);
    return label;
}

ButtonParts addButton(engine::SceneObject& parent, std::string name, const ButtonSpec& spec) {
    engine::SceneObject& root = addNode(parent, std::move(name), spec.position);
    const float radius = 0.5f * spec.size.y;
    addPanel(root, "Lip", {.position = {0.0f, -kLipDrop, kLayerStep},
                           .size = spec.size,
                           .cornerRadius = radius,
                           .color = spec.lipColor,
                           .sortingLayer = spec.sortingLayer});
    addSprite(root, MenuArt::roundedRect(spec.size, radius), spec.size, spec.color, spec.sortingLayer);
    engine::TextLabel& label = addLabel(root, "Label", {.position = {0.0f, 0.02f, -kLayerStep},
                                                        .text = spec.text,
                                                        .size = spec.textSize,
                                                        .color = palette::kOnButton,
                                                        .sortingLayer = spec.sortingLayer});
    auto& collider = root.addComponent<engine::BoxCollider2D>();
    collider.size = {spec.size.x, spec.size.y + kLipDrop};
    collider.offset = {0.0f, -0.5f * kLipDrop};
    auto& touch = root.addComponent<clMenuTouchComponent>();
    touch.touchEventsEnabled = true;
    touch.touchUpNotification = spec.touchUpNotification;
    touch.touchDownNotification = spec.touchDownNotification;
    touch.soundOnTouchDown = true;
    touch.touchDownSoundID = clGameDefs::cSOUND_CLICK_TAP;
    return {root, touch, label};
}

void putOnMenuLayer(engine::SceneObject& object) {
    object.setLayer(kLayerUI);
    for (engine::SceneObject* child : object.children()) putOnMenuLayer(*child);
}

}  // namespace content::menus
