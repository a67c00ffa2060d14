#include "content/menus/MenuTemplates.h"

#include "engine/scene/Runtime.h"

namespace content {

void registerMenuTemplates(engine::Runtime& /*runtime*/) {}

}  // namespace content
