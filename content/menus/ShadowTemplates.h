/*
 * Declares the function that adds the shadow builders to a template registry.
 */
#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content::menus {

void registerShadowTemplates(engine::TemplateRegistry& templates);

}  // namespace content::menus
