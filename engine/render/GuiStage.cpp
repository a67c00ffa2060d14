#include "engine/render/GuiStage.h"

#include <utility>

namespace engine {

void GuiStage::beginFrame() {
    recording_.clear();
    Gui::setDepth(0);
    Gui::setColor(Color::white());
}

void GuiStage::record(Gui::Command command) { recording_.push_back(std::move(command)); }

void GuiStage::gui() {
    last_.swap(recording_);
    recording_.clear();
    // Insertion sort: stable, in place, and the pass holds a handful of commands.
    for (size_t i = 1; i < last_.size(); ++i) {
        for (size_t j = i; j > 0 && last_[j - 1].depth < last_[j].depth; --j)
            std::swap(last_[j - 1], last_[j]);
    }
}

}  // namespace engine
