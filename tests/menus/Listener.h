/*
 * Records the notifications that reach a test, in the order they arrive. make() puts the listener
 * in the scene and subscribes it to four names; the message table leads each name to a handler,
 * and the handlers all pass on to note(), which stores a copy and then calls the test's own
 * callback.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"
#include "src/core/clNotification.h"
#include "src/core/clNotificationCenter.h"

namespace menutest {

// Observes a fixed set of test notification names and writes down what arrives.
class Listener : public engine::Behaviour {
public:
    struct Heard {
        std::string name;
        bool hasData = false;
        std::string dataStr;
        std::string dataStr2;
        // Stays -1 when the notification carries no result; note() asks for the same default.
        int result = -1;
        // Meant for comparing: it neither keeps the sender alive nor shows that it has gone.
        engine::Behaviour* sender = nullptr;
    };
    std::vector<Heard> heard;
    std::function<void(clNotification&)> onHeard;

    static Listener& make(engine::Runtime& rt) {
        auto& l = rt.scene().create("Listener").addComponent<Listener>();
        // A name added here also needs a handler and an entry in messages().
        for (const char* n : {"NTF_DOWN", "NTF_UP", "NTF_RESULT", "NTF_OTHER"}) clNotificationCenter::AddObserver(&l, n);
        return l;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const Heard& h : heard) n += h.name == name;
        return n;
    }

    void NTF_DOWN(clNotification& n) { note(n); }
    void NTF_UP(clNotification& n) { note(n); }
    void NTF_RESULT(clNotification& n) { note(n); }
    void NTF_OTHER(clNotification& n) { note(n); }

    const engine::MessageTable* messages() const override {
        static const engine::MessageTable table{
            engine::handler("NTF_DOWN", &Listener::NTF_DOWN),
            engine::handler("NTF_UP", &Listener::NTF_UP),
            engine::handler("NTF_RESULT", &Listener::NTF_RESULT),
            engine::handler("NTF_OTHER", &Listener::NTF_OTHER),
        };
        return &table;
    }

private:
    void note(clNotification& n) {
        Heard h;
        h.name = n.pName;
        h.hasData = n.pData != nullptr;
        h.dataStr = n.mGetString("dataStr");
        h.dataStr2 = n.mGetString("dataStr2");
        h.result = n.mGetInt("result", -1);
        h.sender = n.pSender.get();
        heard.push_back(h);
        // Runs after the entry is stored, so the callback already finds it as the last one in
        // heard.
        if (onHeard) onHeard(n);
    }
};

}  // namespace menutest
