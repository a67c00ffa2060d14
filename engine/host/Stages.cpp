/*
 * Builds the presentation side of a runtime and gives access to its drawing afterwards.
 * installStages adds the stages in a fixed order, with DrawStage last and only when drawing is
 * asked for. The other functions look that stage up on the runtime, so its absence is how they
 * know that nothing is drawn.
 */
#include "engine/host/Stages.h"

#include "engine/audio/AudioStage.h"
#include "engine/host/Window.h"
#include "engine/platform/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawStage.h"
#include "engine/render/GuiStage.h"
#include "engine/render/ParticleStage.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Screen.h"

namespace engine {

bool installStages(Runtime& runtime, const StageOptions& options) {
    Screen::of(runtime).setSize(options.width, options.height);
    // Audio first: sources advance at the start of the frame, before the behaviours run.
    const AudioStage::Sound sound = !options.sound              ? AudioStage::Sound::None
                                    : options.soundInBackground ? AudioStage::Sound::InBackground
                                                                : AudioStage::Sound::Now;
    runtime.addStage(std::make_unique<AudioStage>(runtime, sound));
    runtime.addStage(std::make_unique<ParticleStage>(runtime));
    // The GUI stage hands over the pass's commands before the drawing stage draws them.
    runtime.addStage(std::make_unique<GuiStage>());
    if (!options.draw) return true;
    std::unique_ptr<Canvas> canvas = options.window ? std::make_unique<Canvas>(options.window->renderer())
                                                    : Canvas::offscreen(options.width, options.height);
    // The stages added above stay on the runtime, so a failure here costs only the drawing.
    if (!canvas) return false;
    runtime.addStage(std::make_unique<DrawStage>(runtime, std::move(canvas)));
    return true;
}

bool readScreen(Runtime& runtime, std::vector<uint32_t>& argb, int& width, int& height) {
    DrawStage* stage = runtime.stage<DrawStage>();
    if (!stage || !stage->canvas().readPixels(argb)) return false;
    width = stage->canvas().width();
    height = stage->canvas().height();
    return true;
}

void resizeOutput(Runtime& runtime, Window* window, int width, int height) {
    if (window) {
        // The screen is not touched here: the window's own size-changed event brings the new size.
        window->resize(width, height);
        return;
    }
    DrawStage* stage = runtime.stage<DrawStage>();
    // Without a canvas the screen's size is all there is to change.
    if (!stage) Screen::of(runtime).setSize(width, height);
    else if (!stage->canvas().resizeOffscreen(width, height)) log("ERROR: the picture keeps its size");
}

void requestScreenshot(Runtime& runtime, std::string path) {
    // The path is moved from only in this branch, so the message below can still use it.
    if (DrawStage* stage = runtime.stage<DrawStage>()) stage->requestScreenshot(std::move(path));
    else log("ERROR: no screenshot of " + path + ": nothing is drawn");
}

}  // namespace engine
