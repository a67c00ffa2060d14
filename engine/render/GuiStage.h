#pragma once

#include <vector>

#include "engine/render/Gui.h"
#include "engine/scene/Runtime.h"

namespace engine {

// Records what the behaviours draw through Gui in their GUI pass and hands it over, sorted by
// depth (highest first), once the pass is over.
class GuiStage : public FrameStage {
public:
    void beginFrame() override;
    void gui() override;

    void record(Gui::Command command);
    const std::vector<Gui::Command>& lastFrame() const { return last_; }

private:
    std::vector<Gui::Command> recording_;
    std::vector<Gui::Command> last_;
};

}  // namespace engine
