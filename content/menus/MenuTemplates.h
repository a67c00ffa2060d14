#pragma once

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace content {

// The darkening layers: the one screens create (behind the screen, in the menus' sorting layer)
// and the one popups create (between popups, in the popups' sorting layer).
inline constexpr const char* kSubMenuShadowTemplate = "Menus/Shadows/SubMenuShadow";
inline constexpr const char* kPopupShadowTemplate = "Menus/Shadows/PopupShadow";

// Popup template names under "Menus/Popups/".
inline constexpr const char* kPopupOkName = "PopupOk";
inline constexpr const char* kPopupYesNoName = "PopupYesNo";
inline constexpr const char* kPopupYesNoCancelName = "PopupYesNoCancel";
inline constexpr const char* kPopupNoButtonsName = "PopupNoButtons";
inline constexpr const char* kPopupNewsfeedName = "PopupNewsfeed";

// The popup manager's pPopupDefinitions, by type index (POPUP_ID_*). The pitch and spinner
// kinds have no look of their own and use the OK and no-buttons templates.
std::vector<std::string> popupDefinitions();

void registerMenuTemplates(engine::Runtime& runtime);

}  // namespace content
