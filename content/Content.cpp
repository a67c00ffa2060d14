/*
 * Prepares a runtime for scene building: the layers are named first, then each part of the game
 * adds its templates. It must run before a scene builder instantiates any of them.
 */
#include "content/Content.h"

#include "content/Layers.h"
#include "content/ads/AdsTemplates.h"
#include "content/gameplay/GameplayTemplates.h"
#include "content/managers/ManagerTemplates.h"
#include "content/menus/MenuTemplates.h"
#include "content/platform/SocialTemplates.h"
#include "engine/scene/Runtime.h"

namespace content {

void registerAll(engine::Runtime& runtime) {
    registerLayers();
    registerGameplayTemplates(runtime);
    registerManagerTemplates(runtime);
    registerMenuTemplates(runtime);
    registerSocialTemplates(runtime.templates());
    registerAdsTemplates(runtime);
}

}  // namespace content
