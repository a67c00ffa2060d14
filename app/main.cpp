// The gyrolane program. Until the game's first scene exists it opens on a small test scene that
// shows each kind of renderer at work.
#include <algorithm>
#include <string>

#include "content/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"

namespace {

using namespace engine;

class Spinner : public Behaviour {
public:
    float degreesPerSecond = 30.0f;
    void frameStep() override {
        transform().setLocalRotation(transform().localRotation() + degreesPerSecond * Time::frameTime());
    }
};

// Counts taps, plays a click for each and shows the count in a GUI box.
class TapCounter : public Behaviour {
public:
    int taps = 0;
    void onCreate() override {
        auto clips = AudioClip::loadFolder("Sounds");
        if (!clips.empty()) getComponent<AudioSource>()->clip = clips.front();
    }
    void frameStep() override {
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began) {
                ++taps;
                getComponent<AudioSource>()->play();
            }
    }
    void guiPass() override {
        Gui::setDepth(0);
        Gui::setColor(Color::white());
        Gui::box({12, 12, 150, 70}, "Test scene");
        Gui::label({12, 40, 150, 40}, "taps: " + std::to_string(taps));
    }
};

std::shared_ptr<Texture> checker() {
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) px[size_t(y * 16 + x)] = ((x / 4 + y / 4) % 2) ? 0xFFFFFFFFu : 0xFF404040u;
    auto t = Texture::fromPixels("checker", 16, 16, std::move(px));
    t->filter = TextureFilter::Point;
    return t;
}

SceneObject& place(Runtime& rt, const char* name, Vec3 at) {
    SceneObject& o = rt.scene().create(name);
    o.transform().setPosition(at);
    return o;
}

void buildTestScene(Runtime& rt) {
    Time::setTargetFrameRate(60);
    const int ui = Layers::nameToLayer("UI");
    Camera& game = place(rt, "GameCamera", {0, 0, -10}).addComponent<Camera>();
    game.backgroundColor = Color::fromBytes(38, 70, 83);
    // Wide enough for the whole scene on narrow screens too.
    game.orthographicSize = std::max(5.0f, 3.75f / game.aspect());
    game.cullingMask = ~(1u << ui);
    Camera& menu = place(rt, "MenuCamera", {0, 0, -10}).addComponent<Camera>();
    menu.depth = 1;
    menu.clearWithBackground = false;
    menu.cullingMask = 1u << ui;
    menu.orthographicSize = game.orthographicSize;

    SceneObject& ring = place(rt, "Ring", {0, 0.5f, 0});
    ring.addComponent<ShapeRenderer>().setShape(Shape::annulus(3.0f, 2.6f, {{90.0f, 35.0f}}));
    ring.addComponent<Spinner>().degreesPerSecond = 40.0f;
    SceneObject& inner = place(rt, "InnerRing", {0, 0.5f, 0});
    auto& innerShape = inner.addComponent<ShapeRenderer>();
    innerShape.setShape(Shape::annulus(2.2f, 1.8f, {{270.0f, 45.0f}, {30.0f, 20.0f}}));
    innerShape.color = Color::fromBytes(233, 196, 106);
    inner.addComponent<Spinner>().degreesPerSecond = -60.0f;
    auto& piece = place(rt, "Piece", {0, 0.5f, 0}).addComponent<ShapeRenderer>();
    piece.setShape(Shape::circle(0.5f));
    piece.color = Color::fromBytes(231, 111, 81);

    auto& sprite = place(rt, "Sprite", {-2.6f, -3.6f, 0}).addComponent<SpriteRenderer>();
    sprite.texture = checker();
    sprite.size = {1.2f, 1.2f};
    sprite.color = {0.6f, 0.9f, 1.0f, 1.0f};
    sprite.sceneObject().addComponent<Spinner>().degreesPerSecond = 90.0f;
    auto& panel = place(rt, "Panel", {0, -3.6f, 0}).addComponent<ShapeRenderer>();
    panel.setShape(Shape::roundedRect({2.2f, 1.0f}, 0.3f));
    panel.color = Color::fromBytes(42, 157, 143);
    auto& arrow = place(rt, "Arrow", {2.6f, -3.6f, 0}).addComponent<ShapeRenderer>();
    arrow.setShape(Shape::polygon({{-0.6f, -0.5f}, {0.6f, -0.5f}, {0.0f, 0.6f}}));
    arrow.color = Color::fromBytes(244, 162, 97);

    SceneObject& fxObject = place(rt, "Sparks", {0, 0.5f, -1});
    auto& fx = fxObject.addComponent<ParticleSystem>();
    fx.looping = true;
    fx.emissionRate = 40.0f;
    fx.startLifetime = 1.2f;
    fx.startSpeedMin = 1.0f;
    fx.startSpeedMax = 2.5f;
    fx.startSizeMin = 0.1f;
    fx.startSizeMax = 0.25f;
    fx.startColor = Color::fromBytes(255, 240, 180);
    fx.endColor = {1.0f, 0.5f, 0.2f, 0.0f};
    fx.gravity = {0.0f, -1.5f};

    SceneObject& title = place(rt, "Title", {0, 4.3f, 0});
    title.setLayer(ui);
    auto& label = title.addComponent<TextLabel>();
    label.setText("Gyrolane");
    label.setCharacterSize(0.6f);
    auto& hint = place(rt, "Hint", {0, -4.6f, 0}).addComponent<TextLabel>();
    hint.sceneObject().setLayer(ui);
    hint.setText("tap anywhere");
    hint.setFont("Comfortaa-Regular");
    hint.setCharacterSize(0.35f);
    hint.color = {1, 1, 1, 0.8f};

    SceneObject& counter = rt.scene().create("TapCounter");
    counter.addComponent<AudioSource>();
    counter.addComponent<TapCounter>();
}

}  // namespace

int main(int argc, char** argv) {
    engine::App app;
    app.setSceneBuilder([](engine::Runtime& rt) {
        content::registerAll(rt);
        buildTestScene(rt);
    });
    return app.run(argc, argv);
}
