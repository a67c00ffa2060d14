#pragma once

#include <cstdint>
#include <vector>

#include "engine/host/Script.h"

namespace engine {

class Runtime;
class Window;

// Plays a script into a run, frame by frame, before the frame's events are pumped: touches,
// clicks and keys go in as the window's events would; `tap-object` puts a finger on the middle
// of the object's 2D collider where the camera that shows it sees it, and lifts it a frame
// later; screenshots and quit go to the runtime; a resize goes to the window, or to the
// offscreen picture of a headless run.
class ScriptPlayer {
public:
    ScriptPlayer(Runtime& runtime, Script script, Window* window = nullptr);

    // The actions due at `frame`, and the lifts of fingers put down the frame before.
    void playFrame(uint64_t frame);
    // Some action could not be played (a tap-object that found nothing to tap); logged.
    bool failed() const { return failed_; }

private:
    void perform(const ScriptAction& action, uint64_t frame);
    void tapObject(const ScriptAction& action, uint64_t frame);

    Runtime& runtime_;
    Script script_;
    Window* window_;
    std::vector<ScriptAction> later_;  // the second halves of tapped objects
    bool failed_ = false;
};

}  // namespace engine
