/*
 * Fits the picture into the output, afresh whenever the output's size or the kept aspect changes.
 */
#include "engine/scene/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Runtime.h"

namespace engine {

Screen& Screen::of(Runtime& runtime) { return runtime.part<Screen>(); }

void Screen::setSize(int width, int height) {
    outputWidth_ = std::max(1, width);
    outputHeight_ = std::max(1, height);
    fit();
}

void Screen::keepAspect(float aspect) {
    // Zero, negative, infinite and NaN aspects all mean no kept aspect.
    keptAspect_ = std::isfinite(aspect) && aspect > 0.0f ? aspect : 0.0f;
    fit();
}

void Screen::fit() {
    width_ = outputWidth_;
    height_ = outputHeight_;
    if (keptAspect_ > 0.0f) {
        // An output wider than the aspect gets side borders: 1920 x 1080 at 0.75 gives an 810 x
        // 1080 picture with left 555, top 0.
        const float outputAspect = static_cast<float>(outputWidth_) / static_cast<float>(outputHeight_);
        if (outputAspect > keptAspect_)
            width_ = std::clamp(static_cast<int>(std::lround(static_cast<float>(outputHeight_) * keptAspect_)), 1, outputWidth_);
        else
            height_ = std::clamp(static_cast<int>(std::lround(static_cast<float>(outputWidth_) / keptAspect_)), 1, outputHeight_);
    }
    left_ = (outputWidth_ - width_) / 2;
    top_ = (outputHeight_ - height_) / 2;
}

}  // namespace engine
