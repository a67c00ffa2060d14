#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace content {

// Gives the death sparks whichever of two looks stands out more on the level's background, as
// the main camera shows it when they fly: near-black sparks on the light backgrounds (orange,
// sky blue, pink), pale yellow ones, unlike the off-white rings, on the dark and middling ones
// (grey-purple, brown, olive).
class SparkContrast : public engine::Behaviour {
public:
    engine::Color dark{0.08f, 0.06f, 0.09f, 1.0f};
    engine::Color light{1.0f, 0.94f, 0.62f, 1.0f};

    void onCreate() override;

    // The contrast ratio of two colours by their relative luminance, 1 (none) to 21.
    static float contrast(engine::Color a, engine::Color b);
    // The look that stands out more on `background`.
    engine::Color lookOn(engine::Color background) const;
};

}  // namespace content
