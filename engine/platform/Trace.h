#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What the player is shown and hears, one line each, for tests and bug reports: each screen
// shown, each popup, each sound played and each label text set. Off until a file is opened.
// A line reads "FRAME KIND DETAIL": the frame counted from 0 as scripts count them, a kind such
// as "screen", "popup", "sound" or "label", and what was shown, with line breaks written as \n.
class Trace {
public:
    // Starts a new trace file (an existing one is replaced); false when it cannot be made.
    static bool open(const std::string& path);
    static void close();
    static bool on();

    // The frame that the lines written from now on belong to.
    static void setFrame(uint64_t frame);
    static void write(std::string_view kind, std::string_view detail);
};

}  // namespace engine
