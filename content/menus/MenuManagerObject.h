#pragma once

#include <string>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
class TemplateRegistry;
}  // namespace engine

namespace content {

// The scene object of the first scene that carries the menu manager, found by this name.
inline constexpr const char* kMenuManagerName = "MenuManager";
// Its template; the root is named after the path's last part.
inline constexpr const char* kMenuManagerTemplate = "Menus/MenuManager";

// The screens' template names under "Menus/SubMenus/", by the menu manager's SUB_IDX_* index.
std::vector<std::string> subMenuNames();

struct MenuManagerSetup {
    std::vector<std::string> subMenus = subMenuNames();
    bool withPopupManager = true;
};

// Puts the menu manager on `root`, with its screen names, the screens' shadow template, the
// menu camera and (unless left out) the popup manager with its popup templates. Call it from a
// template builder, so that every field is set before the creation moments run.
void buildMenuManager(engine::SceneObject& root, engine::Camera* menuCamera, const MenuManagerSetup& setup = {});

// Registers kMenuManagerTemplate: the menu manager of the game, on the camera named
// "MenuCamera" in the scene it is built into.
void registerMenuManagerTemplate(engine::TemplateRegistry& templates);

}  // namespace content
