#include "content/gameplay/GameplayTemplates.h"

#include "engine/scene/Runtime.h"

namespace content {

void registerGameplayTemplates(engine::Runtime& /*runtime*/) {}

}  // namespace content
