#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// A behaviour doing what the game's do every frame: read the clock, move its object.
class Spinner : public Behaviour {
public:
    float speed = 30.0f;
    void frameStep() override {
        transform().setLocalRotation(transform().localRotation() + speed * Time::frameTime());
    }
};

// 500 scene objects in rings of 10 under 50 spinning parents, 100 of them with colliders (a fifth
// of them triggers), 50 behaviours.
void buildScene(Runtime& rt) {
    for (int group = 0; group < 50; ++group) {
        SceneObject& parent = rt.scene().create("group");
        parent.transform().setLocalPosition({float(group % 10), float(group / 10), 0});
        parent.addComponent<Spinner>().speed = 10.0f + float(group);
        for (int i = 0; i < 9; ++i) {
            SceneObject& child = rt.scene().create("child", &parent);
            child.transform().setLocalPosition({0.3f * float(i), 0, 0});
            if (i < 2) {
                auto& box = child.addComponent<BoxCollider2D>();
                box.size = {0.2f, 0.2f};
                box.isTrigger = (group % 5 == 0);
            }
        }
    }
}

void BM_SceneFrame(benchmark::State& state) {
    Runtime rt;
    buildScene(rt);
    for (int i = 0; i < 10; ++i) rt.step(1.0f / 60.0f);  // warm up: first steps, buffers grown
    measureAllocations(state, "allocs_per_frame", [&rt] { rt.step(1.0f / 60.0f); });
    state.counters["objects"] = double(rt.scene().objectCount());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
