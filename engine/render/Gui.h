#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

// Immediate drawing in the GUI pass, in screen pixels with the origin at the top left. What is
// drawn at a lower depth lies on top.
class Gui {
public:
    static void setDepth(int depth);
    static int depth();
    static void setColor(Color tint);
    static Color color();
    static void drawTexture(Rect rect, const std::shared_ptr<Texture>& texture);
    static void box(Rect rect, std::string_view title);
    static void label(Rect rect, std::string_view text);
    // A flat shape in the current tint, its bounds stretched over `rect` (its +y at the top).
    static void shape(Rect rect, const Shape& shape);
    // Text in the current tint, lines split at '\n' and `lineHeight` pixels apart, aligned
    // across `rect` and centred in its height; in `font`, or the GUI's own font when empty.
    static void text(Rect rect, std::string_view text, float lineHeight,
                     FontLibrary::Align align = FontLibrary::Align::Center, std::string_view font = {});

    // One recorded drawing of this frame's GUI pass.
    struct Command {
        enum class Kind { Texture, Box, Label, Shape, Text } kind;
        int depth;
        Color tint;
        Rect rect;
        std::shared_ptr<Texture> texture;
        std::string text;
        engine::Shape shape{};
        float lineHeight = 0.0f;
        FontLibrary::Align align = FontLibrary::Align::Center;
        std::string font{};
    };
    // The commands of the last GUI pass, in drawing order (highest depth first); for tests.
    static const std::vector<Command>& lastFrame();
};

}  // namespace engine
