#include "engine/render/DrawStage.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraList.h"
#include "engine/render/GuiStage.h"
#include "engine/render/ParticleSystem.h"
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
constexpr uint64_t kGuiCacheFrames = 120;

std::shared_ptr<Texture> makeDot() {
    std::vector<uint32_t> px(kDotSize * kDotSize);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A soft round dot: solid in the middle, fading to nothing at the rim.
            const float t = clamp01((1.0f - r) / 0.6f);
            const float alpha = t * t * (3.0f - 2.0f * t);
            px[static_cast<size_t>(y * kDotSize + x)] =
                (static_cast<uint32_t>(alpha * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    return Texture::fromPixels("particle dot", kDotSize, kDotSize, std::move(px));
}

float axisScale(float a, float b) { return std::sqrt(a * a + b * b); }

}  // namespace

struct DrawStage::View {
    Vec2 eye;
    float pixelsPerUnit;
    float halfWidth, halfHeight;
    Vec2 toPixels(Vec2 world) const {
        return {(world.x - eye.x) * pixelsPerUnit + halfWidth, halfHeight - (world.y - eye.y) * pixelsPerUnit};
    }
};

DrawStage::DrawStage(Runtime& runtime, std::unique_ptr<Canvas> canvas)
    : runtime_(runtime), canvas_(std::move(canvas)), dot_(makeDot()) {
    entries_.reserve(256);
    visible_.reserve(256);
    followCanvasSize();
    forEachComponent<Renderer>(runtime_.scene(), [this](Renderer& r) { add(r); });
}

DrawStage::~DrawStage() {
    for (Entry& e : entries_) e.renderer->drawSlot_ = -1;
}

void DrawStage::followCanvasSize() {
    Screen::of(runtime_).setSize(canvas_->width(), canvas_->height());
}

void DrawStage::add(Renderer& r) {
    if (r.drawSlot_ >= 0) return;
    Entry e;
    e.renderer = &r;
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
    if (slot + 1 != entries_.size()) {
        entries_[slot] = std::move(entries_.back());
        entries_[slot].renderer->drawSlot_ = static_cast<int>(slot);
    }
    entries_.pop_back();
    r.drawSlot_ = -1;
}

void DrawStage::draw() {
    if (canvas_->refreshSize()) followCanvasSize();
    // The picture's place in the output; set every frame, for a window's renderer forgets it
    // when the window changes size.
    const Screen& screen = Screen::of(runtime_);
    canvas_->setViewport(screen.left(), screen.top(), screen.width(), screen.height());
    const std::vector<Camera*>& cameras = CameraList::of(runtime_).inDrawOrder();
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
        case Kind::Sprite: drawSprite(static_cast<SpriteRenderer&>(*e.renderer), view); break;
        case Kind::Text: drawText(e, static_cast<TextLabel&>(*e.renderer), view); break;
        case Kind::Shape: drawShape(e, static_cast<ShapeRenderer&>(*e.renderer), view); break;
        case Kind::Particles: drawParticles(static_cast<ParticleSystem&>(*e.renderer), view); break;
        case Kind::Other: break;
    }
}

void DrawStage::drawLocalQuad(Texture* texture, Rect local, const View& view, const Affine2& toWorld,
                              Rect uv, Color tint) {
    Canvas::Quad q;
    q.corners[0] = view.toPixels(toWorld.apply({local.xMin(), local.yMax()}));
    q.corners[1] = view.toPixels(toWorld.apply({local.xMax(), local.yMax()}));
    q.corners[2] = view.toPixels(toWorld.apply({local.xMax(), local.yMin()}));
    q.corners[3] = view.toPixels(toWorld.apply({local.xMin(), local.yMin()}));
    q.uv = uv;
    canvas_->drawQuad(texture, q, tint);
}

void DrawStage::drawSprite(SpriteRenderer& s, const View& view) {
    Texture* tex = s.shownTexture().get();
    if (!tex || s.color.a <= 0.0f) return;
    tex->ensurePixels();
    if (tex->width() <= 0 || tex->height() <= 0) return;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (s.sourceRect) {
        const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        uv = {s.sourceRect->x / w, s.sourceRect->y / h, s.sourceRect->width / w, s.sourceRect->height / h};
    }
    const Rect local{-0.5f * s.size.x, -0.5f * s.size.y, s.size.x, s.size.y};
    drawLocalQuad(tex, local, view, s.transform().localToWorld(), uv, s.color);
}

void DrawStage::drawText(Entry& e, TextLabel& t, const View& view) {
    if (t.text().empty() || t.color.a <= 0.0f || t.characterSize() <= 0.0f) return;
    // Rasterized at the size the screen shows it, the object's scale included; an animated or
    // pressed scale re-makes the picture only once it needs noticeably more or fewer pixels.
    const Affine2 toWorld = t.transform().localToWorld();
    const float shownLine = t.characterSize() * axisScale(toWorld.c, toWorld.d) * view.pixelsPerUnit;
    const bool sizeFits = e.pictureSize > 0 && e.pictureSize >= std::min(shownLine * 0.98f, 512.0f) &&
                          e.pictureSize <= std::max(shownLine * 1.3f, 2.0f) + 2.0f;
    const int lineHeight = sizeFits ? e.pictureSize : std::clamp(static_cast<int>(std::lround(shownLine)), 2, 512);
    if (!e.picture || e.pictureVersion != t.version() || e.pictureSize != lineHeight) {
        const auto column = static_cast<int>(t.anchor) % 3;
        const auto align = column == 0 ? FontLibrary::Align::Left
                           : column == 1 ? FontLibrary::Align::Center : FontLibrary::Align::Right;
        int w = 0, h = 0;
        e.pictureVersion = t.version();
        e.pictureSize = lineHeight;
        if (!fonts_.render(t.font(), lineHeight, t.text(), align, w, h, scratch_)) {
            e.picture.reset();
            return;
        }
        if (!e.picture) e.picture = Texture::fromPixels("text", 0, 0, {});
        e.picture->setPixels(w, h, std::move(scratch_));
        e.picture->filter = t.filter();
        e.pictureWidth = w;
        e.pictureHeight = h;
        ++picturesMade_;
    }
    if (!e.picture || e.pictureWidth == 0) return;
    const float unitsPerPixel = t.characterSize() / static_cast<float>(lineHeight);
    const float w = static_cast<float>(e.pictureWidth) * unitsPerPixel;
    const float h = static_cast<float>(e.pictureHeight) * unitsPerPixel;
    const int column = static_cast<int>(t.anchor) % 3, row = static_cast<int>(t.anchor) / 3;
    const float x0 = column == 0 ? 0.0f : column == 1 ? -0.5f * w : -w;
    const float y0 = row == 0 ? -h : row == 1 ? -0.5f * h : 0.0f;
    drawLocalQuad(e.picture.get(), {x0, y0, w, h}, view, toWorld, {0, 0, 1, 1}, t.color);
}

void DrawStage::drawShape(Entry& e, ShapeRenderer& s, const View& view) {
    if (s.color.a <= 0.0f) return;
    const Rect bounds = shapeBounds(s.shape());
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) return;
    const Affine2 toWorld = s.transform().localToWorld();
    const float neededW = bounds.width * axisScale(toWorld.a, toWorld.b) * view.pixelsPerUnit;
    const float neededH = bounds.height * axisScale(toWorld.c, toWorld.d) * view.pixelsPerUnit;
    if (neededW < 0.5f || neededH < 0.5f) return;
    // Made again only when the shape changes, or when the screen needs noticeably more (or far
    // fewer) pixels than the picture has: an animated scale does not re-make it every frame.
    constexpr int kPad = 2;  // texels around the shape, so that its soft edge is not cut
    const auto fits = [](int have, float need) { return have >= need * 0.98f && have <= need * 1.3f + 4.0f; };
    const bool stale = !e.picture || e.pictureVersion != s.version() ||
                       !fits(e.pictureWidth - 2 * kPad, neededW) || !fits(e.pictureHeight - 2 * kPad, neededH);
    if (stale) {
        const int w = std::min(2048, static_cast<int>(std::ceil(neededW * 1.15f)) + 2 * kPad);
        const int h = std::min(2048, static_cast<int>(std::ceil(neededH * 1.15f)) + 2 * kPad);
        const float texelW = bounds.width / static_cast<float>(w - 2 * kPad);
        const float texelH = bounds.height / static_cast<float>(h - 2 * kPad);
        e.pictureArea = {bounds.x - kPad * texelW, bounds.y - kPad * texelH, bounds.width + 2 * kPad * texelW,
                         bounds.height + 2 * kPad * texelH};
        // A software renderer samples the nearest texel when it turns a picture: a wider soft
        // edge hides the steps that leaves on a turning ring.
        rasterizeShape(s.shape(), e.pictureArea, w, h, scratch_, canvas_->isSoftware() ? 1.8f : 1.0f);
        if (!e.picture) e.picture = Texture::fromPixels("shape", 0, 0, {});
        e.picture->setPixels(w, h, std::move(scratch_));
        e.pictureVersion = s.version();
        e.pictureWidth = w;
        e.pictureHeight = h;
        ++picturesMade_;
    }
    drawLocalQuad(e.picture.get(), e.pictureArea, view, toWorld, {0, 0, 1, 1}, s.color);
}

void DrawStage::drawParticles(ParticleSystem& p, const View& view) {
    for (const ParticleSystem::Particle& particle : p.particles()) {
        const Color c = p.color * p.colorOf(particle);
        if (c.a <= 0.0f) continue;
        const float half = 0.5f * p.sizeOf(particle) * view.pixelsPerUnit;
        const Vec2 centre = view.toPixels(particle.position);
        Canvas::Quad q;
        q.corners[0] = {centre.x - half, centre.y - half};
        q.corners[1] = {centre.x + half, centre.y - half};
        q.corners[2] = {centre.x + half, centre.y + half};
        q.corners[3] = {centre.x - half, centre.y + half};
        canvas_->drawQuad(dot_.get(), q, c);
    }
}

void DrawStage::gui() {
    ++guiFrame_;
    if (const auto* stage = runtime_.stage<GuiStage>())
        for (const Gui::Command& c : stage->lastFrame()) drawGuiCommand(c);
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
    const int w = static_cast<int>(std::lround(c.rect.width)), h = static_cast<int>(std::lround(c.rect.height));
    switch (c.kind) {
        case Gui::Command::Kind::Texture:
            if (c.texture) canvas_->drawQuad(c.texture.get(), rectQuad(c.rect), c.tint);
            break;
        case Gui::Command::Kind::Box: {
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
    auto it = cache.find(GuiTextView{font, lineHeight, text});
    if (it == cache.end()) {
        int w = 0, h = 0;
        std::shared_ptr<Texture> made;
        if (fonts_.render(std::string(font), lineHeight, text, align, w, h, scratch_) && w > 0) {
            made = Texture::fromPixels("gui text", w, h, std::move(scratch_));
            ++picturesMade_;
        }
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
    const auto stale = [this](const CachedPicture& p) { return p.lastUsed + kGuiCacheFrames < guiFrame_; };
    for (auto& cache : guiTexts_) std::erase_if(cache, [&](const auto& item) { return stale(item.second); });
    std::erase_if(guiShapes_, [&](const CachedShape& s) { return stale(s.picture); });
}

void DrawStage::present() {
    if (!screenshots_.empty() && canvas_->readPixels(framePixels_)) {
        for (const std::string& path : screenshots_)
            if (savePng(path, framePixels_, canvas_->width(), canvas_->height())) log("Screenshot saved: " + path);
    }
    screenshots_.clear();
    canvas_->present();
}

void DrawStage::reclaimMemory() {
    for (Entry& e : entries_) e.picture.reset();
    for (auto& cache : guiTexts_) cache.clear();
    guiShapes_.clear();
    fonts_.clear();
}

}  // namespace engine
