#pragma once

namespace engine {
class Runtime;
}

namespace content {

void registerGameplayTemplates(engine::Runtime& runtime);

}  // namespace content
