#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
        // The smallest size the window can be dragged to, in window points.
        int minWidth = 270, minHeight = 360;
        // The window's icon, iconSize pixels square (0xAARRGGBB, rows from the top); none when
        // empty.
        std::vector<uint32_t> icon;
        int iconSize = 0;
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
    // As if the person dragged the window to that size in points; the window's size-changed
    // event follows.
    void resize(int width, int height);

private:
    Window() = default;
    void setIcon(const std::vector<uint32_t>& argb, int size);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
