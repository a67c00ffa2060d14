#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes each of its moments into the journal, tagged with its name.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void onCreate() override { journal.push_back(tag + ".create"); }
    void beforeFirstStep() override { journal.push_back(tag + ".start"); }
    void frameStep() override { journal.push_back(tag + ".step"); }
    void afterFrameSteps() override { journal.push_back(tag + ".after"); }
    void guiPass() override { journal.push_back(tag + ".gui"); }
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Runtime rt;
    Recorder& add(SceneObject& o, std::string tag) {
        return o.addComponent<Recorder>(std::move(tag));
    }
};

TEST_F(FrameOrder, MomentsRunInTheHousePlanOrder) {
    add(rt.scene().create("a"), "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create"}));
    rt.step(0.016f);
    rt.step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.start", "a.step", "a.after", "a.gui",
                                                 "a.step", "a.after", "a.gui"}));
}

TEST_F(FrameOrder, TemplatesRunCreationAfterTheBuilderParentsFirst) {
    rt.templates().add("Things/Pair", [this](Scene& s) -> SceneObject& {
        SceneObject& root = s.create("x");
        SceneObject& child = s.create("child", &root);
        add(child, "child");  // added before the parent's, still created after it
        add(root, "root");
        return root;
    });
    SceneObject* made = rt.scene().instantiate("Things/Pair");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Pair");
    EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "child.create"}));
    EXPECT_EQ(rt.scene().instantiate("Things/Missing"), nullptr);
}

}  // namespace
