/*
 * Registers the menu screens' builder functions as templates, each under the sub-menu path
 * followed by its screen's name.
 */
#include "content/menus/screens/ScreenTemplates.h"

#include <string>

#include "content/menus/MenuManagerObject.h"
#include "content/menus/screens/MenuScreens.h"
#include "src/menus/clMenuManager.h"

namespace content::menus {

void registerScreenTemplates(engine::TemplateRegistry& templates) {
    using Builder = engine::SceneObject& (*)(engine::Scene&);
    // By SUB_IDX_*, as subMenuNames() lists them.
    const Builder builders[] = {screens::buildMainScreen,      screens::buildOptionsScreen,
                                screens::buildGameOverScreen,  screens::buildVictoryScreen,
                                screens::buildTutorialScreen,  screens::buildPauseScreen,
                                screens::buildLevelSelectScreen};
    const std::vector<std::string> names = subMenuNames();
    // Names and builders are paired by position alone, so reordering one list would register a
    // screen under another's name. The loop stops at the shorter list, leaving surplus entries
    // unregistered.
    for (size_t i = 0; i < names.size() && i < std::size(builders); ++i)
        templates.add(clMenuManager::cPREFAB_SUB_MENUS_PATH + names[i], builders[i]);
}

}  // namespace content::menus
