#pragma once

#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace peer {

// The first level of the game as a plain SDL program would draw it, for comparison with the
// game's own frame: the four rings as flat triangles with their door gaps, the goal and the
// track marks, the piece as two discs, a trail of soft dots, the time left rendered by SDL_ttf
// every frame, the level number and the pause button. Only SDL and SDL_ttf, written the
// obvious way.
class LevelPicture {
public:
    LevelPicture(SDL_Renderer* renderer, const std::string& fontPath);
    ~LevelPicture();
    LevelPicture(const LevelPicture&) = delete;
    LevelPicture& operator=(const LevelPicture&) = delete;

    bool ready() const { return font_ != nullptr && dot_ != nullptr; }
    // The picture `seconds` after the rings began to turn.
    void draw(double seconds);

private:
    void drawRing(int ring, double seconds);
    void drawDisc(float x, float y, float radius, SDL_Color color);
    void drawTrail(double seconds);
    void drawTime(double seconds);
    void drawHud();

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    SDL_Texture* level_ = nullptr;
    SDL_Texture* dot_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace peer
