/*
 * Checks how named notifications are registered, delivered and cleaned up, by letting small
 * behaviours write their calls into a shared journal. Observers are listed per name; a posting
 * walks the list of its name, and each answering behaviour is reached through the handler table it
 * returns from messages(). The tests compare the journal for call order, the centre's table for
 * what stays registered, and the captured log for what is reported. The centre is made on first
 * use within the current Runtime, so a Runtime must exist before any static call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "src/core/clNotificationCenter.h"

using namespace engine;

namespace {

// Shared by the behaviours below and outliving each test, so the fixture empties it in SetUp;
// otherwise the exact comparisons would see calls from earlier tests.
std::vector<std::string> journal;

// Answers NTF_A with the record and NTF_B without one, writing each call into the journal.
class Listener : public Behaviour {
public:
    explicit Listener(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Kept for comparing addresses after a posting. It must not be dereferenced then, because the
    // record belongs to the posting; what is needed later is copied into the other fields.
    const clNotification* lastSeen = nullptr;
    std::string seenSender, seenName;
    bool seenNoData = false;
    std::string seenStr;
    // Starts at -1, which is also the fallback passed to mGetInt, so a real result of 3 can be
    // told from a missing one.
    int seenResult = -1;

    void NTF_A(clNotification& n) {
        journal.push_back(tag + ".A");
        lastSeen = &n;
        seenName = n.pName;
        seenNoData = n.pData == nullptr;
        // Read even when the posting carried no data: the getters must then return their
        // fallbacks.
        seenStr = n.mGetString("dataStr", "<none>");
        seenResult = n.mGetInt("result", -1);
    }
    void NTF_B() { journal.push_back(tag + ".B"); }

    // Maps a posted name to a method. A name missing here is what makes a behaviour not answer.
    // The table is static, so it is built on the first call and shared by the instances of the
    // class, and the returned pointer stays valid.
    const MessageTable* messages() const override {
        static const MessageTable table{handler("NTF_A", &Listener::NTF_A),
                                        handler("NTF_B", &Listener::NTF_B)};
        return &table;
    }
};

// A second kind of behaviour answering NTF_B, for objects that carry two answering behaviours.
class OtherListener : public Behaviour {
public:
    void NTF_B() { journal.push_back("other.B"); }
    const MessageTable* messages() const override {
        static const MessageTable table{handler("NTF_B", &OtherListener::NTF_B)};
        return &table;
    }
};

// Posts NTF_B from inside its NTF_A handler.
class Relay : public Behaviour {
public:
    // The second journal entry is written after the inner posting returns, which makes visible
    // whether that posting ran at once or was put off.
    void NTF_A() {
        journal.push_back("relay.A");
        clNotificationCenter::PostNotification(this, "NTF_B");
        journal.push_back("relay.A.end");
    }
    const MessageTable* messages() const override {
        static const MessageTable table{handler("NTF_A", &Relay::NTF_A)};
        return &table;
    }
};

class NotificationCenter : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Runtime rt;
    // Declared after the Runtime, so it is constructed later and destroyed earlier.
    LogCapture logs;

    Listener& listener(const std::string& tag) {
        return rt.scene().create(tag).addComponent<Listener>(tag);
    }
    // Returns null when the name has no entry and a pointer to an empty list when the entry exists
    // without observers; the tests rely on this difference. Asking creates the centre if there is
    // none. The pointer leads into the live table, so fetch it again after a call that may change
    // the table.
    const clNotificationCenter::ObserverList* listOf(const std::string& name) {
        const auto& table = clNotificationCenter::Instance().mGetNotifications();
        const auto it = table.find(name);
        return it == table.end() ? nullptr : &it->second;
    }
};

TEST_F(NotificationCenter, IsOneSceneObjectMadeOnFirstUse) {
    // Must come before the first call to Instance(), which would create the object being looked
    // for.
    EXPECT_EQ(rt.scene().find("Notification Center"), nullptr);
    clNotificationCenter& first = clNotificationCenter::Instance();
    EXPECT_EQ(&first, &clNotificationCenter::Instance());
    SceneObject* holder = rt.scene().find("Notification Center");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getComponent<clNotificationCenter>(), &first);
    EXPECT_TRUE(first.mGetNotifications().empty());
}

TEST_F(NotificationCenter, ADestroyedCentreIsReplacedByAFreshEmptyOne) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_A");
    rt.scene().destroy(clNotificationCenter::Instance().sceneObject());
    // The destruction is complete after this step, and the next Instance() call then has to build
    // a new centre.
    rt.step(0.016f);
    EXPECT_TRUE(clNotificationCenter::Instance().mGetNotifications().empty());
    clNotificationCenter::PostNotification(nullptr, "NTF_A");
    EXPECT_TRUE(journal.empty());
    // The replacement knows nothing of the earlier registration, so the posting reports a missing
    // list instead of reaching the listener.
    EXPECT_TRUE(logs.contains("Notify list not found in PostNotification: NTF_A"));
}

TEST_F(NotificationCenter, ApplicationQuitForgetsTheCentre) {
    clNotificationCenter& before = clNotificationCenter::Instance();
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_A");
    // The hook is called directly, so the Runtime itself keeps going and can hold the next centre.
    before.onApplicationQuit();
    EXPECT_NE(&clNotificationCenter::Instance(), &before);
    EXPECT_TRUE(clNotificationCenter::Instance().mGetNotifications().empty());
}

TEST_F(NotificationCenter, RegisteringTwiceCallsOnce) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_B");
    clNotificationCenter::AddObserver(&a, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.B"}));
    EXPECT_EQ(listOf("NTF_B")->size(), 1u);
}

TEST_F(NotificationCenter, OneObserverUnderTwoNamesIsCalledOncePerPostedName) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_A");
    clNotificationCenter::AddObserver(&a, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "NTF_A");
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.B", "a.A", "a.B"}));
}

// The registrations come as c, a, c, b, a. A repeat neither adds a call nor moves the observer
// back, which leaves c, a, b.
TEST_F(NotificationCenter, ObserversAreCalledInOrderOfFirstRegistration) {
    Listener& c = listener("c");
    Listener& a = listener("a");
    Listener& b = listener("b");
    for (Listener* l : {&c, &a, &c, &b, &a}) clNotificationCenter::AddObserver(l, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_EQ(journal, (std::vector<std::string>{"c.B", "a.B", "b.B"}));
}

TEST_F(NotificationCenter, NamesAreExactAndCaseSensitive) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "ntf_b");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(logs.contains("Notify list not found in PostNotification: ntf_b"));
}

TEST_F(NotificationCenter, HandlerWithTheRecordSeesWhatWasPosted) {
    Listener& sender = listener("sender");
    Listener& a = listener("a");
    Listener& b = listener("b");
    clNotificationCenter::AddObserver(&a, "NTF_A");
    clNotificationCenter::AddObserver(&b, "NTF_A");

    // Posted first without data, to pin the fallbacks before the same handlers receive a payload.
    clNotificationCenter::PostNotification(&sender, "NTF_A");
    EXPECT_EQ(a.seenName, "NTF_A");
    EXPECT_TRUE(a.seenNoData);
    EXPECT_EQ(a.seenStr, "<none>");

    auto data = clNotification::mMakeData({{"dataStr", "level"}, {"result", 3}});
    clNotificationCenter::PostNotification(&sender, "NTF_A", data);
    EXPECT_FALSE(a.seenNoData);
    EXPECT_EQ(a.seenStr, "level");
    EXPECT_EQ(a.seenResult, 3);
    // One record for the whole posting.
    EXPECT_EQ(a.lastSeen, b.lastSeen);
}

// A handler that keeps the record can read the sender and the very payload that was posted.
class Keeper : public Behaviour {
public:
    Ref<Behaviour> sender;
    clNotificationDataPtr data;
    // Takes the record as const, unlike Listener, so both forms of handler parameter are covered.
    void NTF_A(const clNotification& n) {
        sender = n.pSender;
        data = n.pData;
    }
    const MessageTable* messages() const override {
        static const MessageTable table{handler("NTF_A", &Keeper::NTF_A)};
        return &table;
    }
};

TEST_F(NotificationCenter, SenderAndPayloadArriveUnchanged) {
    Listener& sender = listener("sender");
    Keeper& k = rt.scene().create("k").addComponent<Keeper>();
    clNotificationCenter::AddObserver(&k, "NTF_A");
    auto data = clNotification::mMakeData({{"dataStr2", std::string("x")}});
    clNotificationCenter::PostNotification(&sender, "NTF_A", data);
    EXPECT_EQ(k.sender.get(), &sender);
    // Compares the pointers and not the contents: the handler must get the posted payload itself.
    EXPECT_EQ(k.data, data);
    ASSERT_NE(k.data->find("dataStr2"), k.data->end());
}

TEST_F(NotificationCenter, HandlerWithoutParameterIsCalledToo) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_B");
    // The payload is simply not passed on when the handler takes no parameter; the call still
    // happens.
    clNotificationCenter::PostNotification(nullptr, "NTF_B", clNotification::mMakeData({{"result", 1}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.B"}));
}

TEST_F(NotificationCenter, AnObserverWithoutTheMethodIsSkippedSilently) {
    Listener& a = listener("a");
    OtherListener& o = rt.scene().create("o").addComponent<OtherListener>();
    clNotificationCenter::AddObserver(&o, "NTF_A");
    clNotificationCenter::AddObserver(&a, "NTF_A");
    // Cleared just before the posting, so the empty log checked below speaks for the posting
    // alone.
    logs.clear();
    clNotificationCenter::PostNotification(nullptr, "NTF_A");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.A"}));
    EXPECT_TRUE(logs.lines().empty());
}

// Delivery goes to the object that carries the observer, not to the observer alone: only the
// Listener is registered, yet the OtherListener beside it is called too, in the order the
// components were added.
TEST_F(NotificationCenter, EveryAnsweringBehaviourOfTheObserversObjectIsCalled) {
    SceneObject& o = rt.scene().create("o");
    Listener& first = o.addComponent<Listener>("first");
    o.addComponent<OtherListener>();
    clNotificationCenter::AddObserver(&first, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_EQ(journal, (std::vector<std::string>{"first.B", "other.B"}));
}

// Unlike an observer that is destroyed, one that is removed by call takes the emptied entry with
// it, so the next posting logs a missing list.
TEST_F(NotificationCenter, RemovingTheLastObserverDeletesTheName) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_B");
    clNotificationCenter::RemoveObserver(&a, "NTF_B");
    EXPECT_EQ(listOf("NTF_B"), nullptr);
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(logs.count("Notify list not found in PostNotification: NTF_B"), 1);
}

TEST_F(NotificationCenter, RemovingOneOfSeveralKeepsTheOthersInOrder) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    Listener& c = listener("c");
    for (Listener* l : {&a, &b, &c}) clNotificationCenter::AddObserver(l, "NTF_B");
    clNotificationCenter::RemoveObserver(&b, "NTF_B");
    // The second removal finds no b, and the next line names a list that does not exist. Neither
    // may disturb a and c, nor create an entry for the unknown name.
    clNotificationCenter::RemoveObserver(&b, "NTF_B");
    clNotificationCenter::RemoveObserver(&a, "NTF_NEVER");
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.B", "c.B"}));
    EXPECT_EQ(listOf("NTF_NEVER"), nullptr);
}

TEST_F(NotificationCenter, DestroyingTheLastObserverLeavesAnEmptyListThatStaysQuiet) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "NTF_B");
    rt.scene().destroy(a.sceneObject());
    rt.step(0.016f);
    logs.clear();
    // The first posting drops the dead observer and the second walks a list that is already empty.
    // Neither logs, because the name itself is still in the table.
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(logs.lines().empty());
    // Stops the test if the entry is gone, since the next line dereferences the pointer.
    ASSERT_NE(listOf("NTF_B"), nullptr);
    EXPECT_TRUE(listOf("NTF_B")->empty());

    // Removing anyone under the emptied name deletes its entry.
    Listener& b = listener("b");
    // This listener was never registered. The entry goes because the list is empty after the call,
    // not because something was taken out of it.
    clNotificationCenter::RemoveObserver(&b, "NTF_B");
    EXPECT_EQ(listOf("NTF_B"), nullptr);
}

TEST_F(NotificationCenter, DestroyedObserversAreSkippedThenCleanedOut) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    Listener& c = listener("c");
    for (Listener* l : {&a, &b, &c}) clNotificationCenter::AddObserver(l, "NTF_B");
    // Puts b under a second name that is never posted, to show how far the cleaning reaches.
    clNotificationCenter::AddObserver(&b, "NTF_A");
    rt.scene().destroy(b.sceneObject());
    rt.step(0.016f);
    clNotificationCenter::PostNotification(nullptr, "NTF_B");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.B", "c.B"}));
    // Three were registered; the posting skipped the dead b and then dropped it, leaving two.
    EXPECT_EQ(listOf("NTF_B")->size(), 2u);
    // Only the name posted is cleaned; the other keeps its dead entry until its own posting.
    EXPECT_EQ(listOf("NTF_A")->size(), 1u);
}

TEST_F(NotificationCenter, EmptyNamesAreRefused) {
    Listener& a = listener("a");
    clNotificationCenter::AddObserver(&a, "");
    EXPECT_TRUE(logs.contains("Null name specificed for notification in AddObserver."));
    EXPECT_TRUE(clNotificationCenter::Instance().mGetNotifications().empty());

    logs.clear();
    clNotificationCenter::PostNotification(&a, "");
    // The whole log is compared, so an empty name must produce this one line and not the
    // missing-list message as well.
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"Null name sent to PostNotification."}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenter, ANestedPostingIsDispatchedBeforeTheOuterWalkGoesOn) {
    Relay& relay = rt.scene().create("relay").addComponent<Relay>();
    Listener& a = listener("a");
    Listener& b = listener("b");
    clNotificationCenter::AddObserver(&relay, "NTF_A");
    clNotificationCenter::AddObserver(&a, "NTF_A");
    clNotificationCenter::AddObserver(&b, "NTF_B");
    clNotificationCenter::PostNotification(nullptr, "NTF_A");
    // The relay posts the second name from inside its handler, so b runs between the relay's two
    // entries, and a, next in the outer list, waits until the relay has returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"relay.A", "b.B", "relay.A.end", "a.A"}));
}

// The inner braces end the first Runtime, and its listener with it, before the second starts. A
// centre kept in a static beyond that point would still list the dead observer.
TEST(NotificationCenterRuns, TheCentreDoesNotOutliveItsRuntime) {
    {
        Runtime first;
        Listener& a = first.scene().create("a").addComponent<Listener>("a");
        clNotificationCenter::AddObserver(&a, "NTF_A");
    }
    Runtime second;
    // Asked before the scene lookup below, because this call is what creates the centre in the
    // second scene.
    EXPECT_TRUE(clNotificationCenter::Instance().mGetNotifications().empty());
    EXPECT_NE(second.scene().find("Notification Center"), nullptr);
}

}  // namespace
