#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;
class Window;

struct StageOptions {
    // Draw the cameras and the GUI pass into an offscreen picture (headless) or the window.
    bool draw = false;
    // Open the mixer so that audio sources are heard; without it they keep their state silently.
    bool sound = false;
    // With sound: open the device on a helper thread, so that the first frames do not wait for it.
    bool soundInBackground = false;
    int width = 576;
    int height = 768;
    // With draw: this window, which outlives the runtime, instead of the offscreen picture.
    Window* window = nullptr;
};

// Installs the presentation stages on a runtime: particles, audio sources, the GUI pass and,
// when asked, drawing and the mixer. Tests of logic call it with the defaults. False (and a log
// line) when drawing was asked for and no picture could be made; the other stages are there.
bool installStages(Runtime& runtime, const StageOptions& options);

// The last drawn frame as 0xAARRGGBB pixels, rows from the top; false without drawing. In a
// window the picture is only whole while the frame is drawn: use requestScreenshot there.
bool readScreen(Runtime& runtime, std::vector<uint32_t>& argb, int& width, int& height);
// Saves the picture of the next frame drawn, as PNG, just before it is shown.
void requestScreenshot(Runtime& runtime, std::string path);
// The output takes a new size, as a window dragged to it: the window itself when there is one,
// else the offscreen picture, else (nothing drawn) the screen alone.
void resizeOutput(Runtime& runtime, Window* window, int width, int height);

}  // namespace engine
