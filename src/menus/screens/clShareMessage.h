#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

// What the results screens share: their picture, a message with the player's overall score and
// a subject.
class clShareMessage {
public:
    static constexpr const char* cSUBJECT = "Check out Gyrolane!";

    // "Can you beat my score of " + the score in plain digits + " in Gyrolane?" and two line breaks.
    static std::string mMessage(int aOverallScore);
    // Shares `aImage` with the message for the profile's overall score and the subject.
    static void mShare(const std::shared_ptr<engine::Texture>& aImage);
};
