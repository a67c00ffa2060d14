/*
 * Turns quads, meshes and rectangles into SDL renderer calls. Quads and triangles gather in one
 * vertex and index list under one batch texture, and flush sends them out; whatever changes the
 * renderer's state, draws by another road or reads pixels flushes first, so that the picture keeps
 * the order of the calls. With a software renderer, upright quads are blitted, and meshes are
 * written into the surface's own pixels where its layout allows. Device textures are made on a
 * texture's first draw and stay listed here until forgotten, and they have to go before the
 * renderer that made them.
 */
#include "engine/render/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/platform/Log.h"

namespace engine {

// flush hands its Vertex array to SDL by a cast, so SDL's layout is pinned here: position at 0,
// colour at byte 8, texture coordinates at 12, 20 bytes in all.
static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 &&
              offsetof(SDL_Vertex, tex_coord) == 12);

namespace {
// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Canvas::Canvas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Room for 1024 quads: 4 * 1024 corners and 6 * 1024 indices, so both lists fill together. The
    // vertex capacity is also the batch limit that drawQuad and drawMesh test.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    refreshSize();
}

std::unique_ptr<Canvas> Canvas::offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        log(std::string("ERROR: cannot make an offscreen picture: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    auto c = std::make_unique<Canvas>(r);
    // Set after construction; a surface here is what tells the destructor that this canvas owns
    // the renderer as well.
    c->surface_ = surface;
    return c;
}

Canvas::~Canvas() {
    // Textures first: destroying an SDL renderer destroys its textures too, and the pointers kept
    // in each Texture would then dangle.
    forgetAll();
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

bool Canvas::refreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0 || (w == width_ && h == height_))
        return false;
    width_ = w;
    height_ = h;
    return true;
}

void Canvas::forgetAll() {
    for (Texture* t : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t->deviceTexture));
        t->deviceTexture = nullptr;
        t->deviceOwner_ = nullptr;
    }
    uploaded_.clear();
}

bool Canvas::resizeOffscreen(int width, int height) {
    if (!surface_) return false;
    // The new surface and renderer are made before the old ones are touched, so a failure leaves
    // the canvas as it was.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        log(std::string("ERROR: cannot resize the offscreen picture: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // The queued batch may still point at a device texture that forgetAll destroys, so it is drawn
    // first.
    flush();
    // Device copies belong to the renderer that goes; each is made again on its next draw.
    forgetAll();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = r;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;  // the next refreshSize sees the new size, as after a window's resize
}

void Canvas::setViewport(int left, int top, int width, int height) {
    flush();
    const SDL_Rect r{left, top, width, height};
    SDL_RenderSetViewport(renderer_, &r);
}

void Canvas::clear(Color color) {
    flush();
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), 255);
    SDL_RenderClear(renderer_);
}

// Three things are checked on each call: who made the device copy and at what size, whether its
// pixels are of the texture's current version, and whether its filter still matches. Only what
// differs is renewed.
SDL_Texture* Canvas::deviceTextureOf(Texture& t) {
    t.ensurePixels();
    if (t.width() <= 0 || t.height() <= 0 || t.pixels().empty()) return nullptr;
    auto* dev = static_cast<SDL_Texture*>(t.deviceTexture);
    if (dev && t.deviceOwner_ == this) {
        int w = 0, h = 0;
        SDL_QueryTexture(dev, nullptr, nullptr, &w, &h);
        if (w != t.width() || h != t.height()) {
            forget(t);
            dev = nullptr;
        }
    } else if (t.deviceOwner_) {
        t.releaseDeviceCopy();  // made by another canvas
        dev = nullptr;
    }
    if (!dev) {
        dev = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                t.width(), t.height());
        if (!dev) return nullptr;
        SDL_SetTextureBlendMode(dev, SDL_BLENDMODE_BLEND);
        t.deviceTexture = dev;
        t.deviceOwner_ = this;
        // Version 0 stands for nothing uploaded, so a texture with any other version is uploaded
        // just below.
        t.deviceVersion_ = 0;
        SDL_SetTextureScaleMode(dev, t.filter == TextureFilter::Point ? SDL_ScaleModeNearest
                                                                      : SDL_ScaleModeLinear);
        t.deviceFilter_ = t.filter;
        // The list holds plain pointers: a texture has to be forgotten here before it is
        // destroyed.
        uploaded_.push_back(&t);
    }
    if (t.deviceVersion_ != t.version()) {
        SDL_UpdateTexture(dev, nullptr, t.pixels().data(), t.width() * 4);
        t.deviceVersion_ = t.version();
    }
    if (t.deviceFilter_ != t.filter) {
        SDL_SetTextureScaleMode(dev, t.filter == TextureFilter::Point ? SDL_ScaleModeNearest
                                                                      : SDL_ScaleModeLinear);
        t.deviceFilter_ = t.filter;
    }
    return dev;
}

void Canvas::forget(Texture& t) {
    if (t.deviceOwner_ != this) return;
    // A batch that still uses this device texture has to be drawn before the texture goes.
    if (batchTexture_ == t.deviceTexture) flush();
    SDL_DestroyTexture(static_cast<SDL_Texture*>(t.deviceTexture));
    t.deviceTexture = nullptr;
    t.deviceOwner_ = nullptr;
    std::erase(uploaded_, &t);
}

// Upright, unmirrored rectangles: in software the renderer's blitters are far faster at these
// than its triangle filler. A graphics card rather gets everything as batched triangles.
bool Canvas::drawUpright(SDL_Texture* dev, Texture& texture, const Quad& q, Color tint) {
    const Vec2* c = q.corners;
    // Corners run top-left, top-right, bottom-right, bottom-left; the comparisons are exact, so
    // the slightest turn goes to the triangle path.
    if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
    if (c[1].x <= c[0].x || c[3].y <= c[0].y || q.uv.width <= 0.0f || q.uv.height <= 0.0f) return false;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const SDL_Rect src{static_cast<int>(std::lround(q.uv.x * tw)), static_cast<int>(std::lround(q.uv.y * th)),
                       static_cast<int>(std::lround(q.uv.width * tw)), static_cast<int>(std::lround(q.uv.height * th))};
    if (src.w <= 0 || src.h <= 0) return false;
    // Whole pixels, and a texel per pixel where the quad is within a pixel of that: text and
    // pictures made for the screen stay crisp.
    const auto span = [](float from, float to, int texels, int& start, int& length) {
        // Both ends are rounded and the length is their difference: 10.4 to 42.3 gives start 10
        // and length 32. With 33 texels to show, one off, the length becomes 33 and nothing is
        // scaled.
        start = static_cast<int>(std::lround(from));
        length = static_cast<int>(std::lround(to)) - start;
        if (std::abs(length - texels) <= 1) length = texels;
    };
    SDL_Rect dst{};
    span(c[0].x, c[1].x, src.w, dst.x, dst.w);
    span(c[0].y, c[3].y, src.h, dst.y, dst.h);
    // Rounded away to nothing counts as drawn; false would send the quad on to the triangles.
    if (dst.w <= 0 || dst.h <= 0) return true;
    flush();
    SDL_SetTextureColorMod(dev, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(dev, toByte(tint.a));
    SDL_RenderCopy(renderer_, dev, &src, &dst);
    return true;
}

void Canvas::setClip(const Rect* clip) {
    flush();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                     static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Canvas::drawQuad(Texture* texture, const Quad& q, Color tint) {
    if (!texture) {
        const MeshVertex corners[4] = {{q.corners[0]}, {q.corners[1]}, {q.corners[2]}, {q.corners[3]}};
        static constexpr int kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
        drawMesh(corners, kTwoTriangles, tint);
        return;
    }
    SDL_Texture* dev = deviceTextureOf(*texture);
    if (!dev) return;
    if (software_ && dev && drawUpright(dev, *texture, q, tint)) return;
    // Another texture or a full batch ends the current one. Untextured meshes keep batchTexture_
    // null, so a textured quad after them flushes as well.
    if (dev != batchTexture_ || vertices_.size() + 4 > vertices_.capacity()) flush();
    batchTexture_ = dev;
    const uint8_t r = toByte(tint.r), g = toByte(tint.g), b = toByte(tint.b), a = toByte(tint.a);
    const float u[4] = {q.uv.xMin(), q.uv.xMax(), q.uv.xMax(), q.uv.xMin()};
    const float v[4] = {q.uv.yMin(), q.uv.yMin(), q.uv.yMax(), q.uv.yMax()};
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({q.corners[i].x, q.corners[i].y, r, g, b, a, u[i], v[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

bool Canvas::directPixels(PixelTarget& target) {
    if (!software_) return false;
    SDL_Surface* s = surface_;
    if (!s)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) s = SDL_GetWindowSurface(window);
    // fillMesh gets plain 32-bit pixels with red, green and blue in these places, so any other
    // layout, or a surface that needs locking, falls back to SDL.
    if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 || s->format->Rmask != 0x00FF0000u ||
        s->format->Gmask != 0x0000FF00u || s->format->Bmask != 0x000000FFu)
        return false;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // Mesh corners count from the viewport's origin; they equal surface pixels only when the
    // viewport is the whole surface and the scale is 1.
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != s->w || viewport.h != s->h || scaleX != 1.0f ||
        scaleY != 1.0f)
        return false;
    flush();
    // flush only hands the batch to SDL, which may queue it; SDL_RenderFlush makes it reach the
    // pixels before they are written directly.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, s->w, s->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect asked{};
        SDL_RenderGetClipRect(renderer_, &asked);
        // A clip wholly outside the surface becomes an empty rectangle, so nothing is filled.
        if (!SDL_IntersectRect(&asked, &clip, &clip)) clip = {0, 0, 0, 0};
    }
    target.pixels = static_cast<uint32_t*>(s->pixels);
    target.pitch = s->pitch / 4;
    target.clipX0 = clip.x;
    target.clipY0 = clip.y;
    target.clipX1 = clip.x + clip.w;
    target.clipY1 = clip.y + clip.h;
    return true;
}

void Canvas::drawMesh(std::span<const MeshVertex> vertices, std::span<const int> indices, Color color) {
    if (color.a <= 0.0f || vertices.empty() || indices.size() < 3) return;
    // In software our own filler: SDL's blends each triangle through a picture of its own.
    if (PixelTarget target; directPixels(target)) {
        fillMesh(target, vertices, indices, color);
        return;
    }
    // Triangles join the batch only while it is untextured, since one SDL_RenderGeometry call
    // takes one texture.
    if (batchTexture_ || vertices_.size() + vertices.size() > vertices_.capacity()) flush();
    const uint8_t r = toByte(color.r), g = toByte(color.g), b = toByte(color.b);
    const int base = static_cast<int>(vertices_.size());
    for (const MeshVertex& v : vertices)
        vertices_.push_back({v.position.x, v.position.y, r, g, b, toByte(color.a * v.coverage), 0.0f, 0.0f});
    const int count = static_cast<int>(vertices.size());
    // One or two indices left over at the end are ignored, and a triangle that names a corner
    // outside the list is skipped whole.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < 0 || indices[i] >= count || indices[i + 1] < 0 || indices[i + 1] >= count ||
            indices[i + 2] < 0 || indices[i + 2] >= count)
            continue;
        for (size_t k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
    }
}

void Canvas::fillRect(Rect rect, Color color) {
    // Edges are rounded rather than sizes, so neighbours that share an edge meet: 0 to 10.4 and
    // 10.4 to 20 both put it at 10.
    const int x0 = static_cast<int>(std::lround(rect.xMin())), y0 = static_cast<int>(std::lround(rect.yMin()));
    const SDL_Rect r{x0, y0, static_cast<int>(std::lround(rect.xMax())) - x0,
                     static_cast<int>(std::lround(rect.yMax())) - y0};
    const uint8_t alpha = toByte(color.a);
    if (r.w <= 0 || r.h <= 0 || alpha == 0) return;
    flush();
    SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), alpha);
    // Opaque is a plain fill, far cheaper than a blend.
    if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Canvas::flush() {
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

void Canvas::present() {
    flush();
    SDL_RenderPresent(renderer_);
}

bool Canvas::readPixels(std::vector<uint32_t>& argb) {
    flush();
    // A read sees the viewport only: the whole output for a moment, borders included.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    argb.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                                           width_ * 4) == 0;
    SDL_RenderSetViewport(renderer_, &viewport);
    return read;
}

}  // namespace engine
