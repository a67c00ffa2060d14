/*
 * Declares the function that adds the popup builders to a template registry.
 */
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content::menus {

void registerPopupTemplates(engine::TemplateRegistry& templates);

}  // namespace content::menus
