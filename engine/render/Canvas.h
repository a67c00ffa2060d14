#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/MeshRaster.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Where the frame's pixels go: a renderer's target (the window's), or an offscreen surface drawn
// by SDL's software renderer. Both are drawn the same way, so a screenshot is the picture the
// window shows.
class Canvas {
public:
    // Draws with a renderer that stays its owner's and outlives the canvas.
    explicit Canvas(SDL_Renderer* renderer);
    // An offscreen picture of its own; null (and a log line) when it cannot be made.
    static std::unique_ptr<Canvas> offscreen(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The whole output's size.
    int width() const { return width_; }
    int height() const { return height_; }
    bool isSoftware() const { return software_; }
    // Takes the renderer's size (the window may have changed size); true when it changed.
    bool refreshSize();
    // An offscreen picture takes a new size (as a window would when dragged); false for a
    // renderer's target, or when the picture cannot be made (it keeps its old size then).
    bool resizeOffscreen(int width, int height);

    // Where drawing goes from now on: this rectangle of the output (pixels, origin top-left),
    // which becomes the origin of quads and clips. The output is whole again after a resize.
    void setViewport(int left, int top, int width, int height);
    // Fills the whole output, whatever the viewport.
    void clear(Color color);
    // A quad given by its four corners in pixels (origin top-left), in the order top-left,
    // top-right, bottom-right, bottom-left, and the part of the texture it shows (0..1).
    // Null texture: a flat colour. Consecutive quads of one texture go out as one batch.
    struct Quad {
        Vec2 corners[4];
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    };
    void drawQuad(Texture* texture, const Quad& quad, Color tint);
    // Triangles of one colour (three indices each), their corners in pixels with a coverage each.
    void drawMesh(std::span<const MeshVertex> vertices, std::span<const int> indices, Color color);
    // A rectangle of one colour, in pixels (origin top-left), blended over what is there.
    void fillRect(Rect rect, Color color);
    void flush();
    void present();
    // Draws only inside `clip` (pixels, origin top-left) until called with null.
    void setClip(const Rect* clip);

    // The drawn pixels of the whole output as 0xAARRGGBB, rows from the top.
    bool readPixels(std::vector<uint32_t>& argb);

    // The device copy of a texture, made or refreshed when its pixels changed; null when the
    // texture has no pixels.
    SDL_Texture* deviceTextureOf(Texture& texture);
    void forget(Texture& texture);

private:
    void forgetAll();
    bool drawUpright(SDL_Texture* dev, Texture& texture, const Quad& quad, Color tint);
    // The software renderer's own pixels, for drawing into directly once what it has queued is
    // drawn; false where its picture is not one pixel per pixel of the canvas.
    bool directPixels(PixelTarget& target);

    struct Vertex {  // laid out as SDL_Vertex
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    SDL_Surface* surface_ = nullptr;  // offscreen: owned with its renderer
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<Texture*> uploaded_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
};

}  // namespace engine
