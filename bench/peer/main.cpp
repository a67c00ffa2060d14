// The plain SDL program beside the game: draws the first level's frames the obvious way and
// saves the last one as a BMP picture, to be looked at beside the game's own.
//   gyrolane-peer [FRAMES] [PICTURE.bmp]
#include <cstdio>
#include <cstdlib>

#include "LevelPicture.h"
#include "PeerCanvas.h"

namespace {

int run(int frames, const char* picturePath) {
    peer::PeerCanvas canvas;
    peer::LevelPicture picture(canvas.renderer, peer::gameFontPath());
    if (!canvas.renderer || !picture.ready()) return 1;
    for (int i = 0; i < frames; ++i) {
        picture.draw(i / 60.0);
        SDL_RenderPresent(canvas.renderer);
    }
    if (picturePath && SDL_SaveBMP(canvas.surface, picturePath) != 0) {
        std::fprintf(stderr, "gyrolane-peer: cannot save %s: %s\n", picturePath, SDL_GetError());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = run(argc > 1 ? std::atoi(argv[1]) : 60, argc > 2 ? argv[2] : nullptr);
    TTF_Quit();
    SDL_Quit();
    return status;
}
