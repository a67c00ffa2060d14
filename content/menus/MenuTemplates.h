#pragma once

namespace engine {
class Runtime;
}

namespace content {

void registerMenuTemplates(engine::Runtime& runtime);

}  // namespace content
