#pragma once

#include <memory>
#include <string>

#include "engine/scene/Math.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// The program's window: the SDL window and the renderer that draws into it. It knows how many
// drawing pixels one of its points holds, which is more than one on high-density screens.
class Window {
public:
    struct Options {
        std::string title = "Gyrolane";
        bool resizable = true;
        bool vsync = true;
    };
    // Null (and a log line) when the window or its renderer cannot be made.
    static std::unique_ptr<Window> open(int width, int height, const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Stays the window's; whatever draws with it must go before the window does.
    SDL_Renderer* renderer() const { return renderer_; }
    struct Size {
        int width = 0, height = 0;
    };
    // The drawing's size in pixels.
    Size pixelSize() const;
    // Drawing pixels per window point, across and down.
    Vec2 pixelScale() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
