// The maze search judges layouts on a model of the maze; the level solver trusts the engine.
// The two must see the same doors and barriers frame by frame, but for the odd frame at an edge
// that floating point puts a frame either way.
#include <gtest/gtest.h>

#include "tools/levels/EngineViews.h"
#include "tools/levels/ModelViews.h"
#include "content/gameplay/MazeLayout.h"
#include "engine/platform/Log.h"

namespace {

using levels::FrameView;
using levels::Views;

struct Comparison {
    int edges = 0;            // frames at which the engine's view of a door or barrier changes
    int atEdges = 0;          // frames next to such a change where the model differs
    int awayFromEdges = 0;    // frames where the model differs anywhere else
};

template <class Field>
void compare(const Views& engine, const Views& model, Field field, Comparison& c) {
    for (size_t f = 1; f + 1 < engine.size(); ++f) {
        for (size_t t = 0; t < levels::kPlayTracks; ++t) {
            const bool changes = field(engine[f - 1], t) != field(engine[f], t);
            const bool edge = changes || field(engine[f + 1], t) != field(engine[f], t);
            c.edges += changes;
            if (field(engine[f], t) == field(model[f], t)) continue;
            ++(edge ? c.atEdges : c.awayFromEdges);
        }
    }
}

TEST(ModelViews, AgreeWithTheEngineOnEveryLevel) {
    const levels::RunOptions options;
    engine::Log::setQuiet(true);
    Comparison c;
    for (int level = 0; level < 16; ++level) {
        const Views engine = levels::engineViews(level, options, 1900);
        const Views model = levels::modelViews(level, content::maze::kLayout, options.frameTime, 1900);
        ASSERT_EQ(engine.size(), model.size()) << "level " << level + 1;
        compare(engine, model, [](const FrameView& v, size_t t) { return v.up[t]; }, c);
        compare(engine, model, [](const FrameView& v, size_t t) { return v.down[t]; }, c);
        compare(engine, model, [](const FrameView& v, size_t t) { return v.barrier[t]; }, c);
    }
    engine::Log::setQuiet(false);
    EXPECT_GT(c.edges, 500);
    EXPECT_EQ(c.awayFromEdges, 0);
    EXPECT_LT(c.atEdges * 10, c.edges);  // a model a frame early or late would miss nearly every edge
}

}  // namespace
