#pragma once

#include "engine/scene/FrameStage.h"

namespace engine {

class Runtime;

// The screen of one runtime in pixels: what the cameras draw on and what input positions are
// measured on. The host sets it from the window or the offscreen picture; tests set it as
// they need. The picture fills the output (the window or offscreen picture) unless an aspect is
// kept: then it is the largest picture of that aspect that fits, centred, and the output's rest
// is a border around it (letterbox or pillarbox).
class Screen : public FrameStage {
public:
    static Screen& of(Runtime& runtime);

    // The output's size; at least 1 x 1. The picture follows it.
    void setSize(int width, int height);
    // The picture's width / height from now on, whatever the output's; 0 fills the output again.
    void keepAspect(float aspect);
    float keptAspect() const { return keptAspect_; }

    // The picture's size, on which cameras and input work.
    int width() const { return width_; }
    int height() const { return height_; }
    // The output's size, and where the picture's top-left corner lies in it.
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    int left() const { return left_; }
    int top() const { return top_; }

private:
    void fit();

    float keptAspect_ = 0.0f;
    int outputWidth_ = 576;
    int outputHeight_ = 768;
    int width_ = 576;
    int height_ = 768;
    int left_ = 0;
    int top_ = 0;
};

}  // namespace engine
