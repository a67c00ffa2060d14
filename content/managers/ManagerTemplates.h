/*
 * Declares the call that registers the templates of the manager objects.
 */
#pragma once

namespace engine {
class Runtime;
}

namespace content {

void registerManagerTemplates(engine::Runtime& runtime);

}  // namespace content
