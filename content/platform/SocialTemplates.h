#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content {

// The local social service's display, at clLocalSocialService::cPREFAB_BOARD_PATH.
void registerSocialTemplates(engine::TemplateRegistry& templates);

}  // namespace content
