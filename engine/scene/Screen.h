#pragma once

#include "engine/scene/FrameStage.h"

namespace engine {

class Runtime;

// The screen of one runtime in pixels: what the cameras draw on and what input positions are
// measured on. The host sets it from the window or the offscreen picture; tests set it as
// they need.
class Screen : public FrameStage {
public:
    static Screen& of(Runtime& runtime);

    // At least 1 x 1.
    void setSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 576;
    int height_ = 768;
};

}  // namespace engine
