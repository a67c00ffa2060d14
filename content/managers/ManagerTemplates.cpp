#include "content/managers/ManagerTemplates.h"

#include "engine/scene/Runtime.h"

namespace content {

void registerManagerTemplates(engine::Runtime& /*runtime*/) {}

}  // namespace content
