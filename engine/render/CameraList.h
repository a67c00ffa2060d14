#pragma once

#include <vector>

#include "engine/scene/FrameStage.h"

namespace engine {

class Camera;
class Runtime;

// The cameras of one runtime; each joins when it is attached and leaves when it goes.
class CameraList : public FrameStage {
public:
    static CameraList& of(Runtime& runtime);

    void add(Camera& camera);
    void remove(Camera& camera);
    // In the order they draw: by depth, then creation.
    const std::vector<Camera*>& inDrawOrder() const;

private:
    mutable std::vector<Camera*> cameras_;
};

}  // namespace engine
