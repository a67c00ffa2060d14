#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content::menus {

// The seven screens, under "Menus/SubMenus/" + their names (subMenuNames()).
void registerScreenTemplates(engine::TemplateRegistry& templates);

}  // namespace content::menus
