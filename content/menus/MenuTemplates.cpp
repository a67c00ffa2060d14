/*
 * Registers the templates of shadows, popups, screens and the menu manager in one call, and lists
 * the popup names by type.
 */
#include "content/menus/MenuTemplates.h"

#include "content/menus/MenuManagerObject.h"
#include "content/menus/PopupTemplates.h"
#include "content/menus/ShadowTemplates.h"
#include "content/menus/screens/ScreenTemplates.h"
#include "engine/scene/Runtime.h"

namespace content {

std::vector<std::string> popupDefinitions() {
    // The position is the type index, so the repeated names at 4 and 5 must stay: without them the
    // newsfeed would move from 6 to 4.
    return {kPopupOkName, kPopupYesNoName, kPopupYesNoCancelName, kPopupNoButtonsName,
            kPopupOkName, kPopupNoButtonsName, kPopupNewsfeedName};
}

void registerMenuTemplates(engine::Runtime& runtime) {
    menus::registerShadowTemplates(runtime.templates());
    menus::registerPopupTemplates(runtime.templates());
    menus::registerScreenTemplates(runtime.templates());
    registerMenuManagerTemplate(runtime.templates());
}

}  // namespace content
