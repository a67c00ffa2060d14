/*
 * Times one rendered frame, and counts its heap allocations, for a busy made-up scene and for a
 * scene with just a camera. Each benchmark builds a fresh Runtime, installs the drawing stages,
 * fills the scene and passes it to a shared routine that runs it until steady before timing. The
 * gap between the two results is the cost of the scene's content over that of an empty picture.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "engine/host/Stages.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr float kFrame = 1.0f / 60.0f;

// At z -10 the camera stands in front of everything the scene holds: effects at -2, labels at -1,
// sprites from 0 to 6.
void addCamera(Runtime& rt) {
    SceneObject& o = rt.scene().create("GameCamera");
    o.transform().setPosition({0, 0, -10});
    o.addComponent<Camera>().backgroundColor = Color::fromBytes(38, 70, 83);
}

class Turner : public Behaviour {
public:
    float speed = 20.0f;
    void frameStep() override {
        // Scaling by the frame time makes speed a rate per second: 30 at a step of 1/60 s turns
        // the object by 0.5.
        transform().setLocalRotation(transform().localRotation() + speed * Time::frameTime());
    }
};

// 200 sprites (a fifth of them turning), 30 text labels and 4 looping particle systems.
void buildDrawScene(Runtime& rt) {
    addCamera(rt);
    std::vector<uint32_t> px(32 * 32);
    // Row plus column, modulo 8, gives diagonal stripes four pixels wide: row 0 is white in
    // columns 0 to 3, row 1 in columns 0 to 2 and again from 7.
    for (size_t i = 0; i < px.size(); ++i) px[i] = (i / 32 + i % 32) % 8 < 4 ? 0xFFFFFFFFu : 0xFF8090A0u;
    auto texture = Texture::fromPixels("bench", 32, 32, std::move(px));
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = rt.scene().create("sprite");
        // Twenty columns by ten rows: sprite 25 is in column 5, row 1, at x -1.65, y -3.55, z 4.
        // Columns are 0.37 apart and sprites 0.6 wide, so neighbours overlap.
        o.transform().setPosition({float(i % 20) * 0.37f - 3.5f, float(i / 20) * 0.95f - 4.5f, float(i % 7)});
        auto& s = o.addComponent<SpriteRenderer>();
        s.texture = texture;
        s.size = {0.6f, 0.6f};
        s.color = {float(i % 5) / 5.0f, 0.7f, 1.0f, 0.9f};
        s.sortingOrder = i % 3;
        // Sprite 0 gets speed 0: its step runs like the others' but leaves it still.
        if (i % 5 == 0) o.addComponent<Turner>().speed = float(i);
    }
    for (int i = 0; i < 30; ++i) {
        SceneObject& o = rt.scene().create("label");
        o.transform().setPosition({float(i % 3) * 2.4f - 2.4f, float(i / 3) * 0.9f - 4.3f, -1});
        auto& t = o.addComponent<TextLabel>();
        t.setText("Level " + std::to_string(i + 1));
        t.setCharacterSize(0.35f);
    }
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = rt.scene().create("fx");
        o.transform().setPosition({float(i) * 2.0f - 3.0f, 0, -2});
        auto& p = o.addComponent<ParticleSystem>();
        p.looping = true;
        p.emissionRate = 60.0f;
        p.startLifetime = 1.5f;
        p.startSpeedMin = 0.5f;
        p.startSpeedMax = 2.0f;
        p.startSizeMin = 0.1f;
        p.startSizeMax = 0.3f;
        p.gravity = {0, -1};
        p.endColor = {1, 0.6f, 0.2f, 0};
    }
}

void measure(benchmark::State& state, Runtime& rt) {
    // 120 frames are 2 s, longer than the 1.5 s lifetime the particles start with.
    for (int i = 0; i < 120; ++i) rt.step(kFrame);  // steady: particles at their balance, pictures made
    measureAllocations(state, "allocs_per_frame", [&rt] { rt.step(kFrame); });
}

void BM_DrawFrame(benchmark::State& state) {
    Runtime rt;
    installStages(rt, {.draw = true, .width = kWidth, .height = kHeight});
    buildDrawScene(rt);
    measure(state, rt);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// Clearing and showing the same picture, with nothing in it.
void BM_BareFrame(benchmark::State& state) {
    Runtime rt;
    installStages(rt, {.draw = true, .width = kWidth, .height = kHeight});
    addCamera(rt);
    measure(state, rt);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
