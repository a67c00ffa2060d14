#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Gui.h"
#include "engine/render/MeshRaster.h"
#include "engine/scene/Runtime.h"

namespace engine {

class Camera;
class Renderer;
class SpriteRenderer;
class TextLabel;
class ShapeRenderer;
class ParticleSystem;

// Frame steps 8 and 9: the cameras draw their renderers, then the GUI pass is drawn over them,
// into the canvas (a window or an offscreen picture). Every renderer registers here when it is
// attached. Upright pictures are made at the size they are shown, so that they are copied pixel
// for pixel; annuli and turned shapes are drawn as geometry; pictures of text and shapes are
// made only when they change, and text that changes every frame is set from a glyph atlas.
class DrawStage : public FrameStage {
public:
    DrawStage(Runtime& runtime, std::unique_ptr<Canvas> canvas);
    ~DrawStage() override;

    void add(Renderer& renderer);
    void remove(Renderer& renderer);

    void draw() override;
    void gui() override;
    void present() override;
    void reclaimMemory() override;

    Canvas& canvas() { return *canvas_; }
    // Saves this frame's picture as PNG once it is complete, before it is shown.
    void requestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

    // How many pictures of text, shapes and sprites were made so far, and how many shapes were
    // made into geometry; for tests and benchmarks.
    uint64_t picturesMade() const { return picturesMade_; }
    uint64_t meshesMade() const { return meshesMade_; }

private:
    enum class Kind { Sprite, Text, Shape, Particles, Other };
    // A shape drawn as triangles: made in its local units for one size on the screen.
    struct ShapeMesh {
        std::vector<MeshVertex> vertices;
        std::vector<int> indices;
        uint64_t version = 0;
        float pixelsPerUnit = 0.0f;
        bool made = false;
    };
    // A label set glyph by glyph from its font's atlas.
    struct GlyphText {
        bool wanted = false;           // its text changed in two drawn frames running
        uint64_t seenVersion = 0;
        uint64_t lastChange = 0;       // the drawn frame of its last change
        GlyphAtlas* atlas = nullptr;   // for the layout below
        std::string font;              // the atlas's
        uint64_t layoutVersion = 0;
        int lineHeight = 0, stretch = 0;
        std::vector<GlyphAtlas::Placed> glyphs;
        int width = 0, height = 0;
        bool laidOut = false;
    };
    struct Entry {
        Renderer* renderer = nullptr;
        Kind kind = Kind::Other;
        uint64_t sequence = 0;
        // Text, a shape, or a sprite's picture fitted to its size on the screen.
        std::shared_ptr<Texture> picture;
        uint64_t pictureVersion = 0;
        int pictureSize = 0;               // text: line height in pixels
        int pictureStretch = 0;            // text: its width scale, in 64ths
        int pictureWidth = 0, pictureHeight = 0;
        Rect pictureArea;                  // shape: local units the picture spans
        bool pictureExact = false;         // shape: made at its size on the screen
        const Texture* fittedFrom = nullptr;  // sprite: the picture fitted, its version and part
        uint64_t fittedVersion = 0;
        Rect fittedPart;
        // The size last asked for and the drawn frame since which it has been asked for.
        int wantWidth = 0, wantHeight = 0;
        uint64_t wantSince = 0;
        ShapeMesh mesh;
        GlyphText glyphs;
    };
    struct Visible {
        int layerOrder;
        int order;
        float depth;
        uint64_t sequence;
        size_t entry;
    };
    struct View;  // the camera being drawn

    // The screen's output is as big as the canvas, which follows the window's size.
    void followCanvasSize();
    void drawCamera(const Camera& camera);
    void drawEntry(Entry& e, const View& view);
    void drawSprite(Entry& e, SpriteRenderer& s, const View& view);
    Texture* fittedSprite(Entry& e, Texture& texture, Rect part, int width, int height);
    void drawText(Entry& e, TextLabel& t, const View& view);
    bool drawTextFromAtlas(Entry& e, TextLabel& t, const View& view, int lineHeight, float stretch);
    void drawShape(Entry& e, ShapeRenderer& s, const View& view);
    bool drawShapeMesh(Entry& e, const ShapeRenderer& s, const View& view, const Affine2& toWorld);
    void drawShapeUpright(Entry& e, const ShapeRenderer& s, const View& view, const Affine2& toWorld, Rect bounds);
    void drawShapeTurned(Entry& e, const ShapeRenderer& s, const View& view, const Affine2& toWorld, Rect bounds);
    void makeShapePicture(Entry& e, const ShapeRenderer& s, int w, int h, bool exact, float edgePixels);
    void drawParticles(ParticleSystem& p, const View& view);
    void drawLocalQuad(Texture* texture, Rect local, const View& view, const Affine2& toWorld,
                       Rect uv, Color tint);
    // Whether a renderer asked for this size in an earlier frame too: a picture made for it is
    // then worth making; while the size moves, what there is is drawn scaled.
    bool settled(Entry& e, int width, int height);

    void drawGuiCommand(const Gui::Command& c);
    Texture* guiText(std::string_view font, int lineHeight, std::string_view text, FontLibrary::Align align);
    Texture* guiShape(const Shape& shape, int width, int height);
    void pruneGuiCaches();

    Runtime& runtime_;
    std::unique_ptr<Canvas> canvas_;
    FontLibrary fonts_;
    std::vector<Entry> entries_;
    std::vector<Visible> visible_;
    uint64_t nextSequence_ = 1;
    uint64_t picturesMade_ = 0;
    uint64_t meshesMade_ = 0;
    uint64_t drawnFrames_ = 0;
    std::shared_ptr<Texture> dot_;
    std::shared_ptr<Texture> dotSheet_;  // in software: a dot of each size, made ahead
    std::vector<Rect> dotPlaces_;        // where each size lies on it, by diameter in pixels
    std::vector<uint32_t> scratch_;
    std::vector<MeshVertex> meshOnScreen_;
    std::vector<std::string> screenshots_;
    std::vector<uint32_t> framePixels_;

    struct CachedPicture {
        std::shared_ptr<Texture> texture;
        uint64_t lastUsed = 0;
    };
    // GUI text pictures by font, line height and text; looked up without making a key.
    struct GuiTextKey {
        std::string font;
        int lineHeight = 0;
        std::string text;
    };
    struct GuiTextView {
        std::string_view font;
        int lineHeight;
        std::string_view text;
    };
    struct GuiTextLess {
        using is_transparent = void;
        static GuiTextView view(const GuiTextKey& k) { return {k.font, k.lineHeight, k.text}; }
        static GuiTextView view(const GuiTextView& v) { return v; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const GuiTextView x = view(a), y = view(b);
            if (x.lineHeight != y.lineHeight) return x.lineHeight < y.lineHeight;
            if (x.font != y.font) return x.font < y.font;
            return x.text < y.text;
        }
    };
    struct CachedShape {
        Shape shape;
        int width = 0, height = 0;
        CachedPicture picture;
    };
    std::map<GuiTextKey, CachedPicture, GuiTextLess> guiTexts_[3];  // by alignment
    std::vector<CachedShape> guiShapes_;
    uint64_t guiFrame_ = 0;
};

}  // namespace engine
