#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/gameplay/clMonoBase.h"

// One ring of the maze: turns at its speed in its direction and shows its door and barriers.
class clCircle : public clMonoBase {
public:
    enum class enDirection { NULL_ = 0, CW = 1, CCW = 2 };

    float pAngle = 0.0f;
    enDirection pDirection = enDirection::NULL_;
    float pSpeed = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> pDoors;     // set in the template
    std::vector<engine::Ref<engine::SceneObject>> pBarriers;  // set in the template

    void mSetParameters(float aSpeed, int aDirection, float aAngle);
    void mSetDoor(int aID);
    void mSetBarriers(const std::vector<bool>& aBarriers);
    void frameStep() override;

private:
    void mRotate();
    void mApplyAngle();
};
