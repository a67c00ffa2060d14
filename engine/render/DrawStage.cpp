/*
 * Draws a scene through its cameras, then the GUI commands over it, and shows the result. Each
 * renderer has an entry, found by the slot number it carries; draw sorts the entries a camera sees
 * and hands each to the method for its kind, which ends in quads or meshes on the canvas. Text,
 * shapes and resized sprites are made as pictures once and kept with the entry, tagged with the
 * version and size they were made for. A frame runs draw, gui, present in that order: draw clears
 * the picture, and present takes the screenshots.
 */
#include "engine/render/DrawStage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraList.h"
#include "engine/render/GuiStage.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Resample.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/ShapeRaster.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWalk.h"
#include "engine/scene/Screen.h"

namespace engine {
namespace {

constexpr const char* kGuiFont = "Comfortaa-Bold";
constexpr int kGuiTextHeight = 18;
constexpr float kGuiPadding = 4.0f;
constexpr int kDotSize = 32;
constexpr int kLargestSizedDot = 64;  // pixels across; larger particles are the big dot scaled
constexpr uint64_t kGuiCacheFrames = 120;
constexpr int kShapePad = 2;  // texels around a shape's picture, so that its soft edge is not cut

// Whether a shape's picture of `have` texels (its pad left out) still serves `need` pixels.
bool pictureFits(int have, float need) { return have >= need * 0.98f && have <= need * 1.3f + 4.0f; }

// A soft round dot, `size` pixels across, into pixels `pitch` wide at (x0, y0): solid in the
// middle, fading to nothing at the rim; each pixel the average of the dot over its area, so that
// a small dot is as faint as a large one seen from afar.
void paintDot(std::vector<uint32_t>& px, int pitch, int x0, int y0, int size) {
    // Small dots have more rim per pixel, so they get more samples: 16 a pixel up to size 16, 4 up
    // to 32, one above that.
    const int samples = size <= 16 ? 4 : size <= 32 ? 2 : 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // Sample position from -1 to 1 across the dot: for size 4 with 4 samples a
                    // side, the first is 0.125 / 4 * 2 - 1 = -0.9375.
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(samples)) /
                                        static_cast<float>(size) * 2.0f - 1.0f;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples)) /
                                        static_cast<float>(size) * 2.0f - 1.0f;
                    // Solid out to 0.4 of the radius, where (1 - 0.4) / 0.6 reaches 1, then a
                    // smooth fall: at 0.7, t is 0.5 and so is the opacity.
                    const float t = clamp01((1.0f - std::sqrt(u * u + v * v)) / 0.6f);
                    sum += t * t * (3.0f - 2.0f * t);
                }
            const float alpha = sum / static_cast<float>(samples * samples);
            // White everywhere, with the shape in the alpha byte alone, so the particle's tint
            // gives the colour.
            px[static_cast<size_t>(y0 + y) * static_cast<size_t>(pitch) + static_cast<size_t>(x0 + x)] =
                (static_cast<uint32_t>(alpha * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
        }
}

std::shared_ptr<Texture> makeDot(int size) {
    std::vector<uint32_t> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    paintDot(px, size, 0, 0, size);
    return Texture::fromPixels("particle dot", size, size, std::move(px));
}

// Dots of every size up to the largest, side by side in rows on one picture; where each lies.
std::shared_ptr<Texture> makeDotSheet(std::vector<Rect>& places) {
    constexpr int kWidth = 512;
    places.assign(kLargestSizedDot + 1, Rect{});
    int x = 0, y = 0, rowHeight = 0;
    for (int d = 1; d <= kLargestSizedDot; ++d) {
        // Dots 1 to 30 with their gaps take up 495 texels; 495 + 31 passes 512, so dot 31 starts
        // the second row at y = 30 + 1.
        if (x + d > kWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        places[static_cast<size_t>(d)] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(d),
                                          static_cast<float>(d)};
        // A transparent texel between dots keeps a neighbour out of a dot's edge.
        x += d + 1;
        rowHeight = d;
    }
    const int height = y + rowHeight;
    std::vector<uint32_t> px(static_cast<size_t>(kWidth) * static_cast<size_t>(height), 0u);
    for (int d = 1; d <= kLargestSizedDot; ++d) {
        const Rect& r = places[static_cast<size_t>(d)];
        paintDot(px, kWidth, static_cast<int>(r.x), static_cast<int>(r.y), d);
    }
    return Texture::fromPixels("particle dots", kWidth, height, std::move(px));
}

float axisScale(float a, float b) { return std::sqrt(a * a + b * b); }

// Neither turned nor mirrored: such a quad can be copied by the blitters, pixel for pixel.
bool isUpright(const Affine2& m) {
    // The off-diagonal terms may be a hundred-thousandth of the scale, so rounding in a chain of
    // transforms does not cost an object the blitter path. Zero or negative scales fail here too.
    return m.a > 0.0f && m.d > 0.0f && std::fabs(m.b) <= 1e-5f * m.a && std::fabs(m.c) <= 1e-5f * m.d;
}

Color colorOfPixel(uint32_t p) {
    return Color::fromBytes(static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255), static_cast<int>(p & 255),
                            static_cast<int>(p >> 24));
}

FontLibrary::Align alignOf(TextAnchor anchor) {
    // Anchor values count along rows of three: 5 is column 2, row 1, so right-aligned and halfway
    // down.
    const auto column = static_cast<int>(anchor) % 3;
    return column == 0 ? FontLibrary::Align::Left : column == 1 ? FontLibrary::Align::Center : FontLibrary::Align::Right;
}

// Where a text's picture of w x h local units lies from the label's origin, by its anchor.
Vec2 anchorCorner(TextAnchor anchor, float w, float h) {
    // Local y points up and the result is the bottom-left corner, so a top anchor gives -h: the
    // text hangs below the origin. Value 4 gives the middle, -w / 2 and -h / 2.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    return {column == 0 ? 0.0f : column == 1 ? -0.5f * w : -w, row == 0 ? -h : row == 1 ? -0.5f * h : 0.0f};
}

}  // namespace

// One camera's way from world units to pixels of the viewport. With the eye at (0, 0), 100 pixels
// a unit and half sizes 400 and 300, world (1, 1) lands at (500, 200), since y turns over.
struct DrawStage::View {
    Vec2 eye;
    float pixelsPerUnit;
    float halfWidth, halfHeight;
    Vec2 toPixels(Vec2 world) const {
        return {(world.x - eye.x) * pixelsPerUnit + halfWidth, halfHeight - (world.y - eye.y) * pixelsPerUnit};
    }
    // World to pixels as one map, to go after an object's own.
    Affine2 toScreen() const {
        // The same sum as toPixels, multiplied out; the two have to agree or meshes would part
        // from pictures.
        return {pixelsPerUnit, 0.0f, 0.0f, -pixelsPerUnit, halfWidth - eye.x * pixelsPerUnit,
                halfHeight + eye.y * pixelsPerUnit};
    }
};

DrawStage::DrawStage(Runtime& runtime, std::unique_ptr<Canvas> canvas)
    : runtime_(runtime), canvas_(std::move(canvas)), dot_(makeDot(kDotSize)) {
    entries_.reserve(256);
    visible_.reserve(256);
    followCanvasSize();
    // Renderers already in the scene get their entries now; add ignores one that has a slot.
    forEachComponent<Renderer>(runtime_.scene(), [this](Renderer& r) { add(r); });
}

DrawStage::~DrawStage() {
    // Renderers may outlive the stage, and a slot number left behind would make another stage's
    // add ignore them.
    for (Entry& e : entries_) e.renderer->drawSlot_ = -1;
}

void DrawStage::followCanvasSize() {
    Screen::of(runtime_).setSize(canvas_->width(), canvas_->height());
}

void DrawStage::add(Renderer& r) {
    // drawSlot_ is the index of the renderer's entry, or -1 without one.
    if (r.drawSlot_ >= 0) return;
    Entry e;
    e.renderer = &r;
    // The type is found once here; drawEntry then relies on the kind for its unchecked casts on
    // each frame.
    if (dynamic_cast<SpriteRenderer*>(&r)) e.kind = Kind::Sprite;
    else if (dynamic_cast<TextLabel*>(&r)) e.kind = Kind::Text;
    else if (dynamic_cast<ShapeRenderer*>(&r)) e.kind = Kind::Shape;
    else if (dynamic_cast<ParticleSystem*>(&r)) e.kind = Kind::Particles;
    e.sequence = nextSequence_++;
    r.drawSlot_ = static_cast<int>(entries_.size());
    entries_.push_back(std::move(e));
}

void DrawStage::remove(Renderer& r) {
    if (r.drawSlot_ < 0) return;
    const auto slot = static_cast<size_t>(r.drawSlot_);
    // The last entry moves into the gap, so removal shifts nothing: of 4 entries, removing slot 1
    // puts slot 3 there and tells its renderer. drawCamera sorts anyway, so the order of entries
    // does not matter.
    if (slot + 1 != entries_.size()) {
        entries_[slot] = std::move(entries_.back());
        entries_[slot].renderer->drawSlot_ = static_cast<int>(slot);
    }
    entries_.pop_back();
    r.drawSlot_ = -1;
}

void DrawStage::draw() {
    ++drawnFrames_;
    if (canvas_->refreshSize()) followCanvasSize();
    // The picture's place in the output; set every frame, for a window's renderer forgets it
    // when the window changes size.
    const Screen& screen = Screen::of(runtime_);
    canvas_->setViewport(screen.left(), screen.top(), screen.width(), screen.height());
    const std::vector<Camera*>& cameras = CameraList::of(runtime_).inDrawOrder();
    // The first active camera that asks for it sets the background, and the output is cleared
    // once; clearing for each camera would wipe what the earlier ones drew.
    const Camera* clearing = nullptr;
    for (const Camera* camera : cameras)
        if (!clearing && camera->clearWithBackground && camera->sceneObject().activeInHierarchy()) clearing = camera;
    // Without a camera that clears, last frame's picture must not show through.
    canvas_->clear(clearing ? clearing->backgroundColor : Color::black());
    for (const Camera* camera : cameras)
        if (camera->sceneObject().activeInHierarchy()) drawCamera(*camera);
    canvas_->flush();
}

void DrawStage::drawCamera(const Camera& camera) {
    visible_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const Renderer& r = *e.renderer;
        const SceneObject& o = r.sceneObject();
        // Layers are bits of a 32-bit mask; a shift outside 0 to 31 is undefined in C++.
        if (!r.enabled || o.layer() < 0 || o.layer() > 31) continue;
        if ((camera.cullingMask & (1u << o.layer())) == 0 || !o.activeInHierarchy()) continue;
        visible_.push_back({SortingLayers::order(r.sortingLayer), r.sortingOrder,
                            o.transform().position().z, e.sequence, i});
    }
    // Sorting layer, then order, then farther first (higher z); creation order breaks ties.
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        if (a.layerOrder != b.layerOrder) return a.layerOrder < b.layerOrder;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort may reorder equal items; the sequence is unique to an entry, so overlapping
        // objects do not swap between frames.
        return a.sequence < b.sequence;
    });
    const Vec3 eye = camera.transform().position();
    const Screen& screen = Screen::of(runtime_);
    const View view{eye.xy(), camera.pixelsPerUnit(), 0.5f * static_cast<float>(screen.width()),
                    0.5f * static_cast<float>(screen.height())};
    for (const Visible& v : visible_) drawEntry(entries_[v.entry], view);
}

void DrawStage::drawEntry(Entry& e, const View& view) {
    switch (e.kind) {
        case Kind::Sprite: drawSprite(e, static_cast<SpriteRenderer&>(*e.renderer), view); break;
        case Kind::Text: drawText(e, static_cast<TextLabel&>(*e.renderer), view); break;
        case Kind::Shape: drawShape(e, static_cast<ShapeRenderer&>(*e.renderer), view); break;
        case Kind::Particles: drawParticles(static_cast<ParticleSystem&>(*e.renderer), view); break;
        case Kind::Other: break;
    }
}

void DrawStage::drawLocalQuad(Texture* texture, Rect local, const View& view, const Affine2& toWorld,
                              Rect uv, Color tint) {
    Canvas::Quad q;
    // Local y points up while pixels count down, so the rectangle's yMax makes the top corners.
    // The canvas relies on this corner order.
    q.corners[0] = view.toPixels(toWorld.apply({local.xMin(), local.yMax()}));
    q.corners[1] = view.toPixels(toWorld.apply({local.xMax(), local.yMax()}));
    q.corners[2] = view.toPixels(toWorld.apply({local.xMax(), local.yMin()}));
    q.corners[3] = view.toPixels(toWorld.apply({local.xMin(), local.yMin()}));
    q.uv = uv;
    canvas_->drawQuad(texture, q, tint);
}

// True once the same size was asked for in an earlier frame. A size first wanted in frame 7 sets
// wantSince to 7 and is refused; asked for again in frame 8, 7 < 8 lets it pass. A size that
// changes on each frame is thus refused each time, which spares making a picture per frame during
// an animation.
bool DrawStage::settled(Entry& e, int width, int height) {
    if (width != e.wantWidth || height != e.wantHeight) {
        e.wantWidth = width;
        e.wantHeight = height;
        e.wantSince = drawnFrames_;
    }
    return e.wantSince < drawnFrames_;
}

void DrawStage::drawSprite(Entry& e, SpriteRenderer& s, const View& view) {
    Texture* tex = s.shownTexture().get();
    if (!tex || s.color.a <= 0.0f) return;
    tex->ensurePixels();
    if (tex->width() <= 0 || tex->height() <= 0) return;
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    const Rect part = s.sourceRect ? *s.sourceRect : Rect{0.0f, 0.0f, w, h};
    const Rect uv{part.x / w, part.y / h, part.width / w, part.height / h};
    const Rect local{-0.5f * s.size.x, -0.5f * s.size.y, s.size.x, s.size.y};
    const Affine2 toWorld = s.transform().localToWorld();
    // In software a picture shown at another size goes through a scaled copy each frame; a
    // copy of it made at that size is blitted as it is.
    if (canvas_->isSoftware() && isUpright(toWorld)) {
        const int shownW = static_cast<int>(std::lround(s.size.x * toWorld.a * view.pixelsPerUnit));
        const int shownH = static_cast<int>(std::lround(s.size.y * toWorld.d * view.pixelsPerUnit));
        // Within a pixel of its own size the picture needs no copy, because the canvas evens out a
        // one-pixel difference itself.
        const bool asItIs = std::abs(static_cast<float>(shownW) - part.width) <= 1.0f &&
                            std::abs(static_cast<float>(shownH) - part.height) <= 1.0f;
        if (shownW > 0 && shownH > 0 && !asItIs)
            if (Texture* fitted = fittedSprite(e, *tex, part, shownW, shownH)) {
                drawLocalQuad(fitted, local, view, toWorld, {0, 0, 1, 1}, s.color);
                return;
            }
    }
    drawLocalQuad(tex, local, view, toWorld, uv, s.color);
}

Texture* DrawStage::fittedSprite(Entry& e, Texture& texture, Rect part, int width, int height) {
    // Asked before anything returns, because the call also records the wanted size.
    const bool steady = settled(e, width, height);
    const bool sameSource = e.picture && e.fittedFrom == &texture && e.fittedVersion == texture.version() &&
                            e.fittedPart == part;
    // A kept copy serves only for the same texture, version, part and size; otherwise the caller
    // draws the source scaled until the new size has held for a frame.
    if (sameSource && e.pictureWidth == width && e.pictureHeight == height) return e.picture.get();
    if (!steady || texture.pixels().empty()) return nullptr;
    resamplePixels(texture.pixels(), texture.width(), part, width, height, texture.filter == TextureFilter::Point,
                   scratch_);
    if (scratch_.empty()) return nullptr;
    if (!e.picture) e.picture = Texture::fromPixels("fitted sprite", 0, 0, {});
    e.picture->setPixels(width, height, std::move(scratch_));
    e.picture->filter = texture.filter;
    e.fittedFrom = &texture;
    e.fittedVersion = texture.version();
    e.fittedPart = part;
    e.pictureWidth = width;
    e.pictureHeight = height;
    ++picturesMade_;
    return e.picture.get();
}

void DrawStage::drawText(Entry& e, TextLabel& t, const View& view) {
    if (t.text().empty() || t.color.a <= 0.0f || t.characterSize() <= 0.0f) return;
    const Affine2 toWorld = t.transform().localToWorld();
    // Made at the size it is shown: its height from the label's vertical scale, and narrowed or
    // widened when the label is scaled unevenly.
    const float scaleX = axisScale(toWorld.a, toWorld.b), scaleY = axisScale(toWorld.c, toWorld.d);
    if (scaleX <= 0.0f || scaleY <= 0.0f) return;
    // In pixels: character size 0.5 at scale 2 and 50 pixels a unit gives 50.
    const int lineHeight =
        std::clamp(static_cast<int>(std::lround(t.characterSize() * scaleY * view.pixelsPerUnit)), 2, 512);
    const float stretch = std::clamp(scaleX / scaleY, 1.0f / 64.0f, 64.0f);
    GlyphText& g = e.glyphs;
    if (g.seenVersion != t.version()) {
        // A text that changed in the frame before and again now counts as animated: changes in
        // frames 10 and 11 set wanted at 11, and nothing here sets it back. From then on its
        // glyphs come from an atlas, so a change costs a new layout rather than a new picture. The
        // first version seen is not a change.
        g.wanted = g.wanted || (g.seenVersion != 0 && g.lastChange + 1 == drawnFrames_);
        g.lastChange = drawnFrames_;
        g.seenVersion = t.version();
    }
    if (g.wanted && drawTextFromAtlas(e, t, view, lineHeight, stretch)) return;
    // In 64ths, as a whole number, so tiny differences in the scale do not remake the picture: 1.5
    // becomes 96.
    const int stretch64 = static_cast<int>(std::lround(stretch * 64.0f));
    if (!e.picture || e.pictureVersion != t.version() || e.pictureSize != lineHeight || e.pictureStretch != stretch64) {
        int w = 0, h = 0;
        e.pictureVersion = t.version();
        e.pictureSize = lineHeight;
        e.pictureStretch = stretch64;
        if (!fonts_.render(t.font(), lineHeight, t.text(), alignOf(t.anchor), w, h, scratch_)) {
            e.picture.reset();
            return;
        }
        if (stretch64 != 64 && w > 0) {
            std::vector<uint32_t> rendered;
            // resamplePixels writes into scratch_, so its source has to move to a buffer of its
            // own.
            rendered.swap(scratch_);
            const int shown = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * stretch)));
            resamplePixels(rendered, w, {0, 0, static_cast<float>(w), static_cast<float>(h)}, shown, h, false, scratch_);
            w = shown;
        }
        if (!e.picture) e.picture = Texture::fromPixels("text", 0, 0, {});
        e.picture->setPixels(w, h, std::move(scratch_));
        e.picture->filter = t.filter();
        e.pictureWidth = w;
        e.pictureHeight = h;
        ++picturesMade_;
    }
    if (!e.picture || e.pictureWidth == 0) return;
    // Back to local units, so that the map puts it on the screen texel for pixel: 200 texels at
    // scale 2 and 50 pixels a unit are 2 units.
    const float w = static_cast<float>(e.pictureWidth) / (scaleX * view.pixelsPerUnit);
    const float h = static_cast<float>(e.pictureHeight) / (scaleY * view.pixelsPerUnit);
    const Vec2 corner = anchorCorner(t.anchor, w, h);
    drawLocalQuad(e.picture.get(), {corner.x, corner.y, w, h}, view, toWorld, {0, 0, 1, 1}, t.color);
}

// False means that the atlas could not lay the text out, and drawText falls back to a picture of
// the whole text. The layout is kept and redone when the version, line height or stretch changes;
// the atlas is fetched again only when there is none or for another font, height or stretch.
bool DrawStage::drawTextFromAtlas(Entry& e, TextLabel& t, const View& view, int lineHeight, float stretch) {
    GlyphText& g = e.glyphs;
    const int stretch64 = static_cast<int>(std::lround(stretch * 64.0f));
    if (!g.atlas || g.lineHeight != lineHeight || g.stretch != stretch64 || g.layoutVersion != t.version()) {
        if (!g.atlas || g.lineHeight != lineHeight || g.stretch != stretch64 || g.font != t.font()) {
            g.atlas = fonts_.atlas(t.font(), lineHeight, stretch);
            g.font = t.font();
        }
        g.lineHeight = lineHeight;
        g.stretch = stretch64;
        g.layoutVersion = t.version();
        g.laidOut = g.atlas && g.atlas->layout(t.text(), alignOf(t.anchor), g.glyphs, g.width, g.height);
    }
    if (!g.laidOut) return false;
    // Nothing to draw, yet handled: false would have the caller render a picture for it.
    if (g.width == 0) return true;
    Texture* atlas = g.atlas->texture().get();
    atlas->filter = t.filter();
    const Affine2 toWorld = t.transform().localToWorld();
    const float pxX = axisScale(toWorld.a, toWorld.b) * view.pixelsPerUnit;
    const float pxY = axisScale(toWorld.c, toWorld.d) * view.pixelsPerUnit;
    const float w = static_cast<float>(g.width) / pxX, h = static_cast<float>(g.height) / pxY;
    const Vec2 corner = anchorCorner(t.anchor, w, h);
    const float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());
    if (isUpright(toWorld)) {
        // On whole pixels, as the text's picture would be, each glyph copied as it is.
        const Vec2 topLeft = view.toPixels(toWorld.apply({corner.x, corner.y + h}));
        // Rounded once for the whole text rather than glyph by glyph, so letters keep their
        // spacing while the label moves by fractions of a pixel.
        const float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
        for (const GlyphAtlas::Placed& p : g.glyphs) {
            Canvas::Quad q;
            const float x = x0 + static_cast<float>(p.x), y = y0 + static_cast<float>(p.y);
            q.corners[0] = {x, y};
            q.corners[1] = {x + p.source.width, y};
            q.corners[2] = {x + p.source.width, y + p.source.height};
            q.corners[3] = {x, y + p.source.height};
            q.uv = {p.source.x / aw, p.source.y / ah, p.source.width / aw, p.source.height / ah};
            canvas_->drawQuad(atlas, q, t.color);
        }
        return true;
    }
    for (const GlyphAtlas::Placed& p : g.glyphs) {
        // Placements count pixels down from the top-left; dividing by pxX and pxY gives local
        // units, and subtracting from the top edge gives each glyph's lower side, as local y
        // points up.
        const Rect local{corner.x + static_cast<float>(p.x) / pxX,
                         corner.y + h - (static_cast<float>(p.y) + p.source.height) / pxY, p.source.width / pxX,
                         p.source.height / pxY};
        drawLocalQuad(atlas, local, view, toWorld,
                      {p.source.x / aw, p.source.y / ah, p.source.width / aw, p.source.height / ah}, t.color);
    }
    return true;
}

void DrawStage::drawShape(Entry& e, ShapeRenderer& s, const View& view) {
    if (s.color.a <= 0.0f) return;
    const Rect bounds = shapeBounds(s.shape());
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) return;
    const Affine2 toWorld = s.transform().localToWorld();
    const bool upright = isUpright(toWorld);
    // A ring is mostly empty inside its square, and a turned picture is drawn by the slowest
    // path of all: both are cheaper as triangles.
    if ((s.shape().kind == Shape::Kind::Annulus || !upright) && drawShapeMesh(e, s, view, toWorld)) return;
    // Reached by upright shapes that are not rings, and by the rest when no mesh could be made.
    if (upright)
        drawShapeUpright(e, s, view, toWorld, bounds);
    else
        drawShapeTurned(e, s, view, toWorld, bounds);
}

bool DrawStage::drawShapeMesh(Entry& e, const ShapeRenderer& s, const View& view, const Affine2& toWorld) {
    // The root of the area scale, a mean of both axes: scales 4 and 1 at 50 pixels a unit give 2 *
    // 50 = 100.
    const float pixelsPerUnit = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c)) * view.pixelsPerUnit;
    // Written so that NaN fails as well as zero; a shape squashed flat is done, not passed on to
    // the picture paths.
    if (!(pixelsPerUnit > 0.0f)) return true;
    ShapeMesh& m = e.mesh;
    // The edge strip is a pixel wide at the size the mesh was made for: made again when the
    // shape changes or its size on the screen does by more than a little.
    if (m.version != s.version() || std::fabs(m.pixelsPerUnit - pixelsPerUnit) > 0.02f * pixelsPerUnit) {
        m.version = s.version();
        m.pixelsPerUnit = pixelsPerUnit;
        // The version and size are stored even when this fails, so a shape that cannot be a mesh
        // is not tried again on each frame at that size.
        m.made = buildShapeMesh(s.shape(), pixelsPerUnit, m.vertices, m.indices);
        ++meshesMade_;
    }
    if (!m.made) return false;
    // The kept mesh is in local units, so moving or turning the object needs only this map, not a
    // new mesh.
    const Affine2 toScreen = view.toScreen() * toWorld;
    meshOnScreen_.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i)
        meshOnScreen_[i] = {toScreen.apply(m.vertices[i].position), m.vertices[i].coverage};
    canvas_->drawMesh(meshOnScreen_, m.indices, s.color);
    return true;
}

// The shape rasterized over the entry's picture area into its picture of w x h texels.
void DrawStage::makeShapePicture(Entry& e, const ShapeRenderer& s, int w, int h, bool exact, float edgePixels) {
    // pictureArea has to be set by the caller beforehand: it is the part of local space that the w
    // x h texels cover.
    rasterizeShape(s.shape(), e.pictureArea, w, h, scratch_, edgePixels);
    if (!e.picture) e.picture = Texture::fromPixels("shape", 0, 0, {});
    e.picture->setPixels(w, h, std::move(scratch_));
    e.pictureVersion = s.version();
    e.pictureWidth = w;
    e.pictureHeight = h;
    e.pictureExact = exact;
    ++picturesMade_;
}

// One texel per pixel of the screen: made again when the shape changes, or once a new size on
// the screen has settled (an animated scale draws the picture there is, scaled).
void DrawStage::drawShapeUpright(Entry& e, const ShapeRenderer& s, const View& view, const Affine2& toWorld,
                                 Rect bounds) {
    const float pxX = toWorld.a * view.pixelsPerUnit, pxY = toWorld.d * view.pixelsPerUnit;
    const float neededW = bounds.width * pxX, neededH = bounds.height * pxY;
    if (neededW < 0.5f || neededH < 0.5f) return;
    const int w = std::min(2048, static_cast<int>(std::ceil(neededW)) + 2 * kShapePad);
    const int h = std::min(2048, static_cast<int>(std::ceil(neededH)) + 2 * kShapePad);
    const bool steady = settled(e, w, h);
    const bool changed = !e.picture || e.pictureVersion != s.version();
    const bool resized = !e.pictureExact || e.pictureWidth != w || e.pictureHeight != h;
    // How far the old picture may be stretched: one 101 texels wide inside its pad serves from 75
    // to 103 pixels; beyond that it is remade without waiting for the size to settle.
    const bool farOff = !pictureFits(e.pictureWidth - 2 * kShapePad, neededW) ||
                        !pictureFits(e.pictureHeight - 2 * kShapePad, neededH);
    if (changed || (resized && (steady || farOff))) {
        // The area takes one texel per pixel and is centred on the shape: 2 units at 50 pixels a
        // unit need 104 texels, 2.08 units, so 0.04 units, or 2 texels, stick out on each side.
        const float unitsW = static_cast<float>(w) / pxX, unitsH = static_cast<float>(h) / pxY;
        e.pictureArea = {bounds.x + 0.5f * (bounds.width - unitsW), bounds.y + 0.5f * (bounds.height - unitsH), unitsW,
                         unitsH};
        makeShapePicture(e, s, w, h, true, 1.0f);
    }
    drawLocalQuad(e.picture.get(), e.pictureArea, view, toWorld, {0, 0, 1, 1}, s.color);
}

// A shape that cannot be geometry (a polygon that is not convex), turned: a picture a little
// larger than its size on the screen, made again only when the shape changes or the screen
// needs noticeably more (or far fewer) pixels.
void DrawStage::drawShapeTurned(Entry& e, const ShapeRenderer& s, const View& view, const Affine2& toWorld,
                                Rect bounds) {
    // Axis lengths rather than a and d, which shrink as the object turns.
    const float neededW = bounds.width * axisScale(toWorld.a, toWorld.b) * view.pixelsPerUnit;
    const float neededH = bounds.height * axisScale(toWorld.c, toWorld.d) * view.pixelsPerUnit;
    if (neededW < 0.5f || neededH < 0.5f) return;
    // pictureExact marks one made for the upright path, which has no spare texels and a narrower
    // edge in software; it is replaced here.
    const bool stale = !e.picture || e.pictureVersion != s.version() || e.pictureExact ||
                       !pictureFits(e.pictureWidth - 2 * kShapePad, neededW) ||
                       !pictureFits(e.pictureHeight - 2 * kShapePad, neededH);
    if (stale) {
        // The 15 percent in reserve lets the size drift without a remake: for 100 pixels the
        // picture has 115 texels inside its pad, which pictureFits accepts from about 86 to 117
        // pixels.
        const int w = std::min(2048, static_cast<int>(std::ceil(neededW * 1.15f)) + 2 * kShapePad);
        const int h = std::min(2048, static_cast<int>(std::ceil(neededH * 1.15f)) + 2 * kShapePad);
        // A texel's size in local units; the pad lies outside the bounds, so the shape itself
        // fills the w - 4 texels between.
        const float texelW = bounds.width / static_cast<float>(w - 2 * kShapePad);
        const float texelH = bounds.height / static_cast<float>(h - 2 * kShapePad);
        e.pictureArea = {bounds.x - kShapePad * texelW, bounds.y - kShapePad * texelH,
                         bounds.width + 2 * kShapePad * texelW, bounds.height + 2 * kShapePad * texelH};
        // A software renderer samples the nearest texel when it turns a picture: a wider soft
        // edge hides the steps that leaves.
        makeShapePicture(e, s, w, h, false, canvas_->isSoftware() ? 1.8f : 1.0f);
    }
    drawLocalQuad(e.picture.get(), e.pictureArea, view, toWorld, {0, 0, 1, 1}, s.color);
}

void DrawStage::drawParticles(ParticleSystem& p, const View& view) {
    // In software each particle is a dot made ahead at its size, on whole pixels, copied as it
    // is; elsewhere one dot scaled, all in one batch.
    const bool sized = canvas_->isSoftware();
    if (sized && !dotSheet_) dotSheet_ = makeDotSheet(dotPlaces_);
    for (const ParticleSystem::Particle& particle : p.particles()) {
        Color c = p.color * p.colorOf(particle);
        if (c.a <= 0.0f) continue;
        const float size = p.sizeOf(particle) * view.pixelsPerUnit;
        const Vec2 centre = view.toPixels(particle.position);
        // At least one pixel, since a dot rounded down to 0 would vanish and has no place on the
        // sheet.
        const int diameter = std::max(1, static_cast<int>(std::lround(size)));
        Canvas::Quad q;
        if (sized && diameter <= kLargestSizedDot) {
            // Half a pixel across covers a quarter of it, so its alpha is multiplied by 0.25.
            if (size < 1.0f) c.a *= size * size;  // a dot smaller than a pixel lends it that much
            const float d = static_cast<float>(diameter);
            const float x = std::round(centre.x - 0.5f * d), y = std::round(centre.y - 0.5f * d);
            q.corners[0] = {x, y};
            q.corners[1] = {x + d, y};
            q.corners[2] = {x + d, y + d};
            q.corners[3] = {x, y + d};
            const Rect& place = dotPlaces_[static_cast<size_t>(diameter)];
            const float w = static_cast<float>(dotSheet_->width()), h = static_cast<float>(dotSheet_->height());
            q.uv = {place.x / w, place.y / h, place.width / w, place.height / h};
            canvas_->drawQuad(dotSheet_.get(), q, c);
            continue;
        }
        const float half = 0.5f * size;
        q.corners[0] = {centre.x - half, centre.y - half};
        q.corners[1] = {centre.x + half, centre.y - half};
        q.corners[2] = {centre.x + half, centre.y + half};
        q.corners[3] = {centre.x - half, centre.y + half};
        canvas_->drawQuad(dot_.get(), q, c);
    }
}

void DrawStage::gui() {
    // The clock of the GUI caches: pictures used below are stamped with it before pruneGuiCaches
    // compares.
    ++guiFrame_;
    if (const auto* stage = runtime_.stage<GuiStage>())
        for (const Gui::Command& c : stage->lastFrame()) drawGuiCommand(c);
    // Flushed before pruning, so the batch does not refer to a picture that is about to be
    // dropped.
    canvas_->flush();
    pruneGuiCaches();
}

void DrawStage::drawGuiCommand(const Gui::Command& c) {
    const auto rectQuad = [](Rect r) {
        Canvas::Quad q;
        q.corners[0] = {r.xMin(), r.yMin()};
        q.corners[1] = {r.xMax(), r.yMin()};
        q.corners[2] = {r.xMax(), r.yMax()};
        q.corners[3] = {r.xMin(), r.yMax()};
        return q;
    };
    const auto drawTextAt = [&](Texture* text, float x, float y) {
        if (!text) return;
        canvas_->drawQuad(text, rectQuad({std::floor(x), std::floor(y), static_cast<float>(text->width()),
                                          static_cast<float>(text->height())}), c.tint);
    };
    // Rounded sizes serve as cache keys, so fractions of a pixel do not make new pictures.
    const int w = static_cast<int>(std::lround(c.rect.width)), h = static_cast<int>(std::lround(c.rect.height));
    switch (c.kind) {
        case Gui::Command::Kind::Texture:
            if (!c.texture) break;
            c.texture->ensurePixels();
            // A veil of one colour is a filled rectangle: no picture to stretch over the screen.
            if (const std::optional<uint32_t> solid = c.texture->solidColour())
                canvas_->fillRect(c.rect, colorOfPixel(*solid) * c.tint);
            else
                canvas_->drawQuad(c.texture.get(), rectQuad(c.rect), c.tint);
            break;
        case Gui::Command::Kind::Box: {
            // At most half the shorter side: a box 100 by 10 gets corners of 5.
            const float corner = std::min(8.0f, 0.5f * static_cast<float>(std::min(w, h)));
            if (Texture* panel = guiShape(Shape::roundedRect({static_cast<float>(w), static_cast<float>(h)}, corner), w, h))
                canvas_->drawQuad(panel, rectQuad(c.rect), Color{0.08f * c.tint.r, 0.08f * c.tint.g,
                                                                 0.10f * c.tint.b, 0.72f * c.tint.a});
            if (Texture* title = guiText(kGuiFont, kGuiTextHeight, c.text, FontLibrary::Align::Center))
                drawTextAt(title, c.rect.x + 0.5f * (c.rect.width - static_cast<float>(title->width())),
                           c.rect.y + kGuiPadding);
            break;
        }
        case Gui::Command::Kind::Label:
            canvas_->setClip(&c.rect);
            drawTextAt(guiText(kGuiFont, kGuiTextHeight, c.text, FontLibrary::Align::Left), c.rect.x + kGuiPadding,
                       c.rect.y + kGuiPadding);
            // The clip holds until lifted and would cut the commands that follow.
            canvas_->setClip(nullptr);
            break;
        case Gui::Command::Kind::Shape:
            if (Texture* picture = guiShape(c.shape, w, h)) canvas_->drawQuad(picture, rectQuad(c.rect), c.tint);
            break;
        case Gui::Command::Kind::Text: {
            const int lineHeight = std::clamp(static_cast<int>(std::lround(c.lineHeight)), 2, 512);
            Texture* text = guiText(c.font.empty() ? std::string_view(kGuiFont) : std::string_view(c.font), lineHeight,
                                    c.text, c.align);
            if (!text) break;
            // Negative when the text is wider than its rectangle: 140 in 100 leaves -40, so a
            // centred text starts 20 to the left and spills evenly.
            const float free = c.rect.width - static_cast<float>(text->width());
            const float x = c.align == FontLibrary::Align::Left     ? c.rect.x
                            : c.align == FontLibrary::Align::Center ? c.rect.x + 0.5f * free
                                                                    : c.rect.x + free;
            drawTextAt(text, x, c.rect.y + 0.5f * (c.rect.height - static_cast<float>(text->height())));
            break;
        }
    }
}

Texture* DrawStage::guiText(std::string_view font, int lineHeight, std::string_view text, FontLibrary::Align align) {
    if (text.empty()) return nullptr;
    auto& cache = guiTexts_[static_cast<int>(align)];
    // The lookup uses views; strings for the key are built only for a new entry.
    auto it = cache.find(GuiTextView{font, lineHeight, text});
    if (it == cache.end()) {
        int w = 0, h = 0;
        std::shared_ptr<Texture> made;
        if (fonts_.render(std::string(font), lineHeight, text, align, w, h, scratch_) && w > 0) {
            made = Texture::fromPixels("gui text", w, h, std::move(scratch_));
            ++picturesMade_;
        }
        // A failed render is stored as null too, so it is not tried again on every frame while the
        // text stays in use.
        it = cache.emplace(GuiTextKey{std::string(font), lineHeight, std::string(text)}, CachedPicture{std::move(made), 0})
                 .first;
    }
    it->second.lastUsed = guiFrame_;
    return it->second.texture.get();
}

Texture* DrawStage::guiShape(const Shape& shape, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto it = std::find_if(guiShapes_.begin(), guiShapes_.end(), [&](const CachedShape& cached) {
        return cached.width == width && cached.height == height && cached.shape == shape;
    });
    if (it == guiShapes_.end()) {
        rasterizeShape(shape, shapeBounds(shape), width, height, scratch_);
        guiShapes_.push_back({shape, width, height, {Texture::fromPixels("gui shape", width, height, std::move(scratch_)), 0}});
        it = std::prev(guiShapes_.end());
        ++picturesMade_;
    }
    it->picture.lastUsed = guiFrame_;
    return it->picture.texture.get();
}

void DrawStage::pruneGuiCaches() {
    // A picture last used in GUI frame 10 lasts through frame 130 and is dropped in 131. lastUsed
    // grows with each use, so what is on show stays.
    const auto stale = [this](const CachedPicture& p) { return p.lastUsed + kGuiCacheFrames < guiFrame_; };
    for (auto& cache : guiTexts_) std::erase_if(cache, [&](const auto& item) { return stale(item.second); });
    std::erase_if(guiShapes_, [&](const CachedShape& s) { return stale(s.picture); });
}

void DrawStage::present() {
    // Read before the canvas presents, because SDL leaves the back buffer's content undefined
    // afterwards.
    if (!screenshots_.empty() && canvas_->readPixels(framePixels_)) {
        for (const std::string& path : screenshots_)
            if (savePng(path, framePixels_, canvas_->width(), canvas_->height())) log("Screenshot saved: " + path);
    }
    // Requests are dropped even when the read or a save failed, so each is tried once.
    screenshots_.clear();
    canvas_->present();
}

void DrawStage::reclaimMemory() {
    // Frees what can be made again: the next draw finds no picture, mesh or atlas and rebuilds it.
    // dot_ stays, since nothing but the constructor makes it. Atlas references are dropped before
    // fonts_ is cleared.
    for (Entry& e : entries_) {
        e.picture.reset();
        e.mesh = {};
        e.glyphs.atlas = nullptr;
        e.glyphs.glyphs = {};
    }
    dotSheet_.reset();
    for (auto& cache : guiTexts_) cache.clear();
    guiShapes_.clear();
    fonts_.clear();
}

}  // namespace engine
