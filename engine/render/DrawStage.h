#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Gui.h"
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
// attached; pictures of text and shapes are made only when they change.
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

    // How many text and shape pictures were made so far; for tests and benchmarks.
    uint64_t picturesMade() const { return picturesMade_; }

private:
    enum class Kind { Sprite, Text, Shape, Particles, Other };
    struct Entry {
        Renderer* renderer = nullptr;
        Kind kind = Kind::Other;
        uint64_t sequence = 0;
        std::shared_ptr<Texture> picture;  // text or shape
        uint64_t pictureVersion = 0;
        int pictureSize = 0;               // text: line height in pixels
        int pictureWidth = 0, pictureHeight = 0;
        Rect pictureArea;                  // shape: local units the picture spans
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
    void drawSprite(SpriteRenderer& s, const View& view);
    void drawText(Entry& e, TextLabel& t, const View& view);
    void drawShape(Entry& e, ShapeRenderer& s, const View& view);
    void drawParticles(ParticleSystem& p, const View& view);
    void drawLocalQuad(Texture* texture, Rect local, const View& view, const Affine2& toWorld,
                       Rect uv, Color tint);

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
    std::shared_ptr<Texture> dot_;
    std::vector<uint32_t> scratch_;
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
