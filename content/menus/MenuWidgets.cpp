/*
 * Builds the scene pieces that menus are made of, the larger ones from the smaller. addNode
 * creates a child under a parent and puts it on the UI layer; panels, labels and buttons all start
 * from it, and an icon button starts from a plain button. Each builder copies a layout struct into
 * components and returns references to them, so that callers can adjust or wire the parts
 * afterwards. Inside a widget, depth orders the parts: a smaller z is nearer the viewer.
 */
#include "content/menus/MenuWidgets.h"

#include "content/Layers.h"
#include "content/menus/MenuArt.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/menus/clMenuTouchComponent.h"

namespace content::menus {
namespace {

// World units by which the lip shows below the face; addButton grows the touch area by the same
// amount.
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

engine::SpriteRenderer& addPanel(engine::SceneObject& parent, std::string name, const PanelLayout& layout) {
    engine::SceneObject& node = addNode(parent, std::move(name), layout.position);
    // The feather is added once to each dimension, so the soft edge has room outside the nominal
    // size: 4.2 by 4.0 with a feather of 0.36 is drawn 4.56 by 4.36.
    const engine::Vec2 shown{layout.size.x + layout.feather, layout.size.y + layout.feather};
    return addSprite(node, MenuArt::roundedRect(layout.size, layout.cornerRadius, layout.feather), shown, layout.color,
                     layout.sortingLayer);
}

engine::TextLabel& addLabel(engine::SceneObject& parent, std::string name, const LabelLayout& layout) {
    engine::SceneObject& node = addNode(parent, std::move(name), layout.position);
    auto& label = node.addComponent<engine::TextLabel>();
    label.setFont(layout.font);
    label.setCharacterSize(layout.size);
    label.setText(layout.text);
    label.color = layout.color;
    label.anchor = layout.anchor;
    label.setSortingLayerName(layout.sortingLayer);
    return label;
}

ButtonParts addButton(engine::SceneObject& parent, std::string name, const ButtonLayout& layout) {
    engine::SceneObject& root = addNode(parent, std::move(name), layout.position);
    // The default size of 2.4 by 0.8 with radius -1 gives 0.4, a pill. Zero is not negative, so it
    // is kept.
    const float radius = layout.cornerRadius < 0.0f ? 0.5f * layout.size.y : layout.cornerRadius;
    // Positive z puts the lip behind the face, which is drawn at the root's own depth, so just the
    // strip below it shows.
    addPanel(root, "Lip", {.position = {0.0f, -kLipDrop, kLayerStep},
                           .size = layout.size,
                           .cornerRadius = radius,
                           .color = layout.lipColor,
                           .sortingLayer = layout.sortingLayer});
    engine::SpriteRenderer& face =
        addSprite(root, MenuArt::roundedRect(layout.size, radius), layout.size, layout.color, layout.sortingLayer);
    engine::TextLabel& label = addLabel(root, "Label", {.position = {0.0f, 0.02f, -kLayerStep},
                                                        .text = layout.text,
                                                        .size = layout.textSize,
                                                        .color = palette::kOnButton,
                                                        .sortingLayer = layout.sortingLayer});
    auto& collider = root.addComponent<engine::BoxCollider2D>();
    // Face and lip together take touches. At a height of 0.8 the box is 0.87 high and centred at
    // -0.035, so it runs from 0.4, flush with the face's top, down to -0.47.
    collider.size = {layout.size.x, layout.size.y + kLipDrop};
    collider.offset = {0.0f, -0.5f * kLipDrop};
    auto& touch = root.addComponent<clMenuTouchComponent>();
    touch.touchEventsEnabled = true;
    touch.touchUpNotification = layout.touchUpNotification;
    touch.touchDownNotification = layout.touchDownNotification;
    touch.soundOnTouchDown = true;
    touch.touchDownSoundID = clGameDefs::cSOUND_CLICK_TAP;
    return {root, touch, label, face};
}

IconButtonParts addIconButton(engine::SceneObject& parent, std::string name, const IconButtonLayout& layout) {
    ButtonParts button = addButton(parent, std::move(name), layout.button);
    const engine::Vec2 size = layout.button.size;
    const bool withText = !layout.button.text.empty();
    // With a text, the icon sits in the square at the left end and the text a little right of
    // the middle, clear of it.
    const float iconX = withText ? -0.5f * size.x + 0.5f * size.y : 0.0f;
    // At 2.4 by 0.8 the icon goes to x = -0.8 and the text to 0.176. Only x changes here; y and z
    // stay as addButton set them.
    if (withText) {
        engine::Transform& text = button.label.transform();
        text.setLocalPosition({0.22f * size.y, text.localPosition().y, text.localPosition().z});
    }
    engine::TextLabel& icon = addLabel(button.root, "Icon", {.position = {iconX, 0.0f, -kLayerStep},
                                                             .text = layout.icon,
                                                             .size = layout.iconSize,
                                                             .color = palette::kOnButton,
                                                             .font = kFontIcons,
                                                             .sortingLayer = layout.button.sortingLayer});
    return {button, icon};
}

void putOnMenuLayer(engine::SceneObject& object) {
    object.setLayer(kLayerUI);
    // This reaches just the children that exist now. Nodes added later through addNode set the
    // layer themselves.
    for (engine::SceneObject* child : object.children()) putOnMenuLayer(*child);
}

}  // namespace content::menus
