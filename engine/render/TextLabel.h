#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A line (or lines, split at '\n') of text in world space. Its picture is made again only when
// the text, font, size or filtering changes, never per frame.
class TextLabel : public Renderer {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // A font file of the assets' fonts folder, without extension.
    const std::string& font() const { return font_; }
    void setFont(std::string font);
    // Height of one line in world units.
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float worldUnits);
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextureFilter filter() const { return filter_; }
    void setFilter(TextureFilter filter);

    // Changes whenever the picture must be made again.
    uint64_t version() const { return version_; }

private:
    std::string text_;
    std::string font_ = "Comfortaa-Bold";
    float characterSize_ = 0.5f;
    TextureFilter filter_ = TextureFilter::Smooth;
    uint64_t version_ = 1;
};

}  // namespace engine
