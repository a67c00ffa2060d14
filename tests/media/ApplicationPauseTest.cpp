/*
 * Pushes window and phone lifecycle events and checks which pause moments behaviours hear.
 * pushLifecycle() is static and only queues an event; frame() lets the pump take up what is queued
 * and then steps the runtime, so nothing is checked until a frame has passed.
 */
#include <gtest/gtest.h>

#include "engine/host/EventPump.h"
#include "engine/host/Stages.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

class Listener : public Behaviour {
public:
    // Keeps each call in order, so a repeated pause would show up as a second true.
    std::vector<bool> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

// The window's and the phone's events reach every behaviour as the application-pause moment.
class ApplicationPause : public ::testing::Test {
protected:
    void SetUp() override {
        installStages(rt, {});
        pump = std::make_unique<EventPump>(rt, DeviceType::Handheld);
        listener = &rt.scene().create("listener").addComponent<Listener>();
    }
    void frame() {
        pump->pump();
        rt.step(0.016f);
    }
    // The pump is built on rt and declared after it, so it is destroyed first.
    Runtime rt;
    std::unique_ptr<EventPump> pump;
    Listener* listener = nullptr;
};

TEST_F(ApplicationPause, LosingTheWindowOrThePhoneGoingToTheBackgroundIsOnePause) {
    using L = EventPump::Lifecycle;
    // Regaining the focus is enough to end a pause begun by minimising or hiding; no Restored
    // event is needed.
    const std::pair<L, L> cases[] = {{L::FocusLost, L::FocusGained},
                                     {L::Minimised, L::FocusGained},
                                     {L::Hidden, L::FocusGained},
                                     {L::Background, L::Foreground}};
    for (const auto& [lose, regain] : cases) {
        // The same listener serves the four pairs, so what the last pair left must go before the
        // next.
        listener->heard.clear();
        EventPump::pushLifecycle(lose);
        frame();
        EXPECT_TRUE(rt.applicationPaused()) << int(lose);
        EventPump::pushLifecycle(regain);
        frame();
        EXPECT_EQ(listener->heard, (std::vector<bool>{true, false})) << int(lose);
    }
}

TEST_F(ApplicationPause, EachChangeIsToldOnceAndInactiveObjectsHearNothing) {
    Listener& asleep = rt.scene().create("asleep").addComponent<Listener>();
    asleep.sceneObject().setActive(false);
    // Minimised after losing the focus, then the focus twice: one pause, one return.
    EventPump::pushLifecycle(EventPump::Lifecycle::FocusLost);
    EventPump::pushLifecycle(EventPump::Lifecycle::Minimised);
    frame();
    EventPump::pushLifecycle(EventPump::Lifecycle::Restored);
    EventPump::pushLifecycle(EventPump::Lifecycle::FocusGained);
    EventPump::pushLifecycle(EventPump::Lifecycle::FocusGained);
    frame();
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(asleep.heard.empty());
}

}  // namespace
