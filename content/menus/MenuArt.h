#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace content::menus {

// Pixels per world unit of the menu art: a little above what a 1024-pixel screen shows, so that
// taller phones still get crisp edges.
constexpr float kArtPixelsPerUnit = 128.0f;

// White, anti-aliased pictures that the renderers tint. Each is made once and shared under its
// name while something shows it; the shredder may unload them when a screen goes, and drawing
// brings them back.
class MenuArt {
public:
    // A rounded rectangle of `size` world units; `feather` (world units) softens its edge into a
    // fall-off centred on the border, for shadows; the picture is then `feather` larger each way.
    static std::shared_ptr<engine::Texture> roundedRect(engine::Vec2 size, float cornerRadius, float feather = 0.0f);
    static std::shared_ptr<engine::Texture> circle(float radius);
    // A padlock of `height` world units (and 0.8 of that wide): shackle, body and keyhole.
    static std::shared_ptr<engine::Texture> padlock(float height);
    // The picture the results screens share: the four rings with their doors and the piece on
    // the play background, 512 pixels square, in colour (not for tinting).
    static std::shared_ptr<engine::Texture> shareCard();
    // A small opaque square for flat full-screen layers.
    static std::shared_ptr<engine::Texture> solid();
    // Forgets every cached picture (a new run in the same process).
    static void clearCache();
};

}  // namespace content::menus
