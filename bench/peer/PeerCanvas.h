#pragma once

#include <string>

#include <SDL.h>

namespace peer {

// A 576 x 768 picture in memory drawn by SDL's software renderer, as the game draws headless.
struct PeerCanvas {
    static constexpr int kWidth = 576;
    static constexpr int kHeight = 768;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    PeerCanvas() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~PeerCanvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    PeerCanvas(const PeerCanvas&) = delete;
    PeerCanvas& operator=(const PeerCanvas&) = delete;
};

// The game's font, from the assets folder beside the program.
inline std::string gameFontPath() {
    char* base = SDL_GetBasePath();
    std::string path = std::string(base ? base : "./") + "assets/fonts/Comfortaa-Bold.ttf";
    SDL_free(base);
    return path;
}

}  // namespace peer
