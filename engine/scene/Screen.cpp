#include "engine/scene/Screen.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace engine {

Screen& Screen::of(Runtime& runtime) { return runtime.part<Screen>(); }

void Screen::setSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace engine
