#include "engine/render/CameraList.h"

#include <utility>

#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"

namespace engine {

CameraList& CameraList::of(Runtime& runtime) { return runtime.part<CameraList>(); }

void CameraList::add(Camera& camera) { cameras_.push_back(&camera); }

void CameraList::remove(Camera& camera) { std::erase(cameras_, &camera); }

const std::vector<Camera*>& CameraList::inDrawOrder() const {
    // Depths may change at any time; an insertion sort keeps creation order among equals and
    // allocates nothing.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
            std::swap(cameras_[j - 1], cameras_[j]);
    return cameras_;
}

}  // namespace engine
