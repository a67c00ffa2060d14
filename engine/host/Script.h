#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scripted input for reproducible runs: one event per line, `FRAME tap X Y`, `FRAME down X Y`,
// `FRAME move X Y`, `FRAME up X Y`, `FRAME click X Y`, `FRAME key NAME`, `FRAME tap-object
// NAME`, `FRAME screenshot FILE`, `FRAME resize W H`, `FRAME focus-lost`, `FRAME focus-gained`,
// `FRAME background`, `FRAME foreground`, `FRAME quit`. Frames count from 0, coordinates are
// window pixels from the top left, `#` starts a comment. Taps, clicks and keys are pressed at
// FRAME and released at FRAME + 1.
struct ScriptAction {
    enum class Kind {
        TouchDown, TouchMove, TouchUp, MouseDown, MouseUp, KeyDown, KeyUp, TapObject, Screenshot,
        Resize, FocusLost, FocusGained, Background, Foreground, Quit
    };
    uint64_t frame = 0;
    Kind kind = Kind::Quit;
    float x = 0.0f, y = 0.0f;  // a point, or a resize's width and height
    std::string text;  // key name, object name or file
    int line = 0;      // where it was written
};

class Script {
public:
    // False with `error` set to "line N: what is wrong" on the first bad line.
    static bool parse(std::string_view text, Script& out, std::string& error);
    // Reads FILE, or standard input for "-".
    static bool load(const std::string& path, Script& out, std::string& error);

    // Actions in the order they happen: by frame, then by line.
    const std::vector<ScriptAction>& actions() const { return actions_; }
    // The actions due at `frame`, from the place the last call left off.
    template <class F>
    void runFrame(uint64_t frame, F&& f) {
        while (next_ < actions_.size() && actions_[next_].frame <= frame) f(actions_[next_++]);
    }

private:
    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
};

}  // namespace engine
