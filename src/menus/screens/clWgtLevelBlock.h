#pragma once

#include <cstdint>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// One level's block on the level select screen: its number, its best score, its base and the
// padlock shown while it is locked. Its touch button, on the same scene object, posts
// NTF_WGT_LEVELBLOCK_PRESS.
class clWgtLevelBlock : public engine::Behaviour {
public:
    int32_t id = 0;
    engine::Ref<engine::TextLabel> txtID;
    engine::Ref<engine::TextLabel> txtScore;
    engine::Ref<engine::SpriteRenderer> baseSprite;
    engine::Ref<engine::SpriteRenderer> lockSprite;

    void beforeFirstStep() override;
};
