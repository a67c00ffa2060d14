/*
 * Builds the common start of a menu screen: a root with its moving pivot, set to hiding, and an
 * empty content node.
 */
#include "content/menus/ScreenFrame.h"

#include "content/menus/MenuWidgets.h"
#include "src/menus/clMenuPositionComponent.h"
#include "src/menus/clSpring2D.h"

namespace content::menus {

ScreenFrame buildScreenFrame(engine::Scene& scene, std::string name, engine::Vec3 hidden) {
    engine::SceneObject& root = scene.create(std::move(name));
    // Just the root exists at this point; addNode puts Content on the layer itself.
    putOnMenuLayer(root);
    root.addComponent<clSpring2D>();
    auto& pivot = root.addComponent<clMenuPositionComponent>();
    pivot.isHidding = true;
    pivot.showingPosition = {0.0f, 0.0f, 0.0f};
    pivot.hiddenPosition = hidden;
    engine::SceneObject& content = addNode(root, "Content");
    return {root, pivot, content};
}

}  // namespace content::menus
