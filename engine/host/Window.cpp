/*
 * Owns an SDL window and its renderer and relates the window's points to drawing pixels.
 * Window::open builds the object step by step and returns it only when both parts exist.
 * pixelScale compares the window's size in points with the renderer's output in pixels.
 */
#include "engine/host/Window.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<Window> Window::open(int width, int height, const Options& options) {
    // The constructor is private, so make_unique cannot reach it. From here on each early return
    // lets the destructor free what was already made.
    std::unique_ptr<Window> w(new Window());
    const Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!w->window_) {
        log(std::string("ERROR: cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, options.minWidth, options.minHeight);
    w->setIcon(options.icon, options.iconSize);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Without an accelerated renderer SDL draws in software, and vsync is not requested then.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        log(std::string("ERROR: cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    return w;
}

void Window::setIcon(const std::vector<uint32_t>& argb, int size) {
    // The product is taken in size_t so that a large size cannot overflow int. A missing icon ends
    // here quietly.
    if (size <= 0 || argb.size() != static_cast<size_t>(size) * static_cast<size_t>(size)) return;
    // SDL copies the pixels into the window's icon; the surface only borrows them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), size, size, 32,
                                                           size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) {
        log(std::string("WARNING: the window has no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

// The renderer draws into the window, so it goes first. Either may be null after a failed open.
Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Window::Size Window::pixelSize() const {
    Size s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return {};
    return s;
}

Vec2 Window::pixelScale() const {
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    const Size pixels = pixelSize();
    // Guards the divisions: an unknown or empty size counts as one pixel per point. Otherwise 1152
    // pixels across 576 points give 2.
    if (pointsWide <= 0 || pointsHigh <= 0 || pixels.width <= 0 || pixels.height <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(pixels.width) / static_cast<float>(pointsWide),
            static_cast<float>(pixels.height) / static_cast<float>(pointsHigh)};
}

}  // namespace engine
