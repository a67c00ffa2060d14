/*
 * Tests the scene layer through a bare Runtime: messages sent by name, references that notice
 * destruction, parent and child transforms, and templates. Small behaviours with counters stand at
 * the receiving end of the messages. Destruction takes effect only when the runtime steps, so the
 * reference tests check both before and after that point.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
public:
    int plain = 0;
    int withArg = 0;
    std::string lastName;
    void Ping() { ++plain; }
    // Takes its argument by reference to std::string, and that type decides which messages reach
    // it: one carrying an int, or nothing, is passed over.
    void Named(std::string& name) {
        ++withArg;
        lastName = name;
    }
    const MessageTable* messages() const override {
        // The table is static, so all instances share one; it ties names to member functions, not
        // to a particular object.
        static const MessageTable table{handler("Ping", &Counter::Ping), handler("Named", &Counter::Named)};
        return &table;
    }
};

class Other : public Behaviour {
public:
    int pings = 0;
    void Ping() { ++pings; }
    const MessageTable* messages() const override {
        static const MessageTable table{handler("Ping", &Other::Ping)};
        return &table;
    }
};

// Declares no message table, so it shows that a behaviour without one does not stop the dispatch
// to those after it.
class Silent : public Behaviour {};

TEST(Dispatch, CallsEveryAnsweringBehaviourInOrderAndIgnoresTheRest) {
    Runtime rt;
    SceneObject& o = rt.scene().create("o");
    Counter& a = o.addComponent<Counter>();
    o.addComponent<Silent>();
    Other& b = o.addComponent<Other>();

    // Ping reaches Counter and Other on the same object, although Silent was added between them.
    o.sendMessage("Ping");
    EXPECT_EQ(a.plain, 1);
    EXPECT_EQ(b.pings, 1);

    std::string name = "hello";
    o.sendMessage("Named", MessageArg(name));
    EXPECT_EQ(a.withArg, 1);
    EXPECT_EQ(a.lastName, "hello");

    int wrongType = 3;
    o.sendMessage("Named", MessageArg(wrongType));  // skipped: not the handler's type
    o.sendMessage("Named");                         // skipped: no argument for it
    o.sendMessage("Nobody");                        // nobody answers: silence
    EXPECT_EQ(a.withArg, 1);
}

TEST(Refs, ReadNullOnceTheTargetIsDestroyed) {
    Runtime rt;
    SceneObject& o = rt.scene().create("o");
    Ref<SceneObject> obj = o;
    Ref<Counter> beh = o.addComponent<Counter>();
    Ref<Transform> tr = o.transform();
    // A reference to the base class made from one to the derived class must die with the same
    // target.
    Ref<Behaviour> asBase = beh;
    rt.scene().destroy(o);
    EXPECT_TRUE(obj);  // destruction waits for the end of the frame
    // The step reaches the end of the frame, where the object and its components really go.
    rt.step(0.016f);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(beh);
    EXPECT_FALSE(tr);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(beh.get(), nullptr);
    // A new object may reuse the memory; the old reference stays dead.
    SceneObject& fresh = rt.scene().create("fresh");
    EXPECT_FALSE(obj == &fresh);
    EXPECT_FALSE(obj);
}

// The runtime ends with the inner block while the reference lives on. Reading it afterwards must
// give null and not reach into the freed scene.
TEST(Refs, OutliveTheirRuntime) {
    Ref<SceneObject> kept;
    {
        Runtime rt;
        kept = rt.scene().create("o");
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept);
}

TEST(Hierarchy, ReparentingKeepsTheWorldPoseUnlessTold) {
    Runtime rt;
    SceneObject& parent = rt.scene().create("parent");
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalRotation(90);
    // Equal x and y scales let a child that is turned against its parent keep an exact world scale
    // of 1.
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& a = rt.scene().create("a");
    a.transform().setLocalPosition({1, 4, 0});
    a.setParent(&parent);
    EXPECT_NEAR(a.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(a.transform().position().y, 4, 1e-5);
    EXPECT_NEAR(a.transform().localPosition().x, 1, 1e-5);   // (0, 2) turned back by 90 and halved
    EXPECT_NEAR(a.transform().localPosition().y, 0, 1e-5);
    // The world rotation stays 0 under a parent turned by 90, so the difference has gone into the
    // local rotation.
    EXPECT_NEAR(a.transform().rotation(), 0, 1e-5);
    EXPECT_NEAR(a.transform().lossyScale().x, 1, 1e-5);

    SceneObject& b = rt.scene().create("b");
    b.transform().setLocalPosition({1, 0, 0});
    // With false the local values stay as they are and the world pose changes instead.
    b.setParent(&parent, false);
    EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().position().y, 4, 1e-5);  // (1,0) scaled 2, turned 90, moved by (1,2)
    EXPECT_EQ(parent.children().size(), 2u);
    EXPECT_EQ(parent.children()[0], &a);
    // Both children have left the list of roots, so only the parent remains there.
    EXPECT_EQ(rt.scene().roots().size(), 1u);

    // Detaching keeps the world pose by default, so the old world y of 4 becomes the local one.
    b.setParent(nullptr);
    EXPECT_NEAR(b.transform().localPosition().y, 4, 1e-5);
    EXPECT_EQ(rt.scene().roots().size(), 2u);
    EXPECT_EQ(rt.scene().find("a"), &a);
    // findRoot looks at the top level only, while find also reaches children.
    EXPECT_EQ(rt.scene().findRoot("a"), nullptr);
    EXPECT_EQ(parent.findChild("a"), &a);
}

TEST(Hierarchy, WorldAndLocalPointsRoundTrip) {
    Runtime rt;
    SceneObject& p = rt.scene().create("p");
    p.transform().setLocalRotation(30);
    // Unequal scales under a rotation make the order of the steps matter: an inverse that undid
    // them in the wrong order would not return to the starting point.
    p.transform().setLocalScale({2, 0.5f, 1});
    SceneObject& c = rt.scene().create("c", &p);
    c.transform().setLocalPosition({0.5f, -1, 2});
    const Vec3 w = c.transform().transformPoint({0.3f, 0.7f, 0});
    const Vec3 back = c.transform().inverseTransformPoint(w);
    EXPECT_NEAR(back.x, 0.3f, 1e-5);
    EXPECT_NEAR(back.y, 0.7f, 1e-5);
    EXPECT_NEAR(c.transform().position().z, 2, 1e-5);
}

TEST(Templates, FindBehaviourByTypeAndTagsAndLayers) {
    Runtime rt;
    // The builder runs at instantiate, not here. It gets the scene to build in and returns the
    // root of what it made.
    rt.templates().add("Thing", [](Scene& s) -> SceneObject& {
        SceneObject& root = s.create("root");
        SceneObject& child = s.create("kid", &root);
        child.addComponent<Counter>();
        child.setTag("Barrier");
        child.setLayer(8);
        return root;
    });
    EXPECT_TRUE(rt.templates().has("Thing"));
    SceneObject* made = rt.scene().instantiate("Thing");
    ASSERT_NE(made, nullptr);
    // getComponent looks at the object itself and not at its children, where the Counter sits.
    EXPECT_EQ(made->getComponent<Counter>(), nullptr);
    Counter* inChild = made->getComponentInChildren<Counter>();
    ASSERT_NE(inChild, nullptr);
    EXPECT_TRUE(inChild->sceneObject().compareTag("Barrier"));
    EXPECT_EQ(rt.scene().findComponent<Counter>(), inChild);
    EXPECT_EQ(made->transform().child(0)->sceneObject().layer(), 8);
}

}  // namespace
