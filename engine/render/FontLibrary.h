#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts of the assets' fonts folder, opened once per size, and text made into pictures.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    enum class Align { Left, Center, Right };
    // White text on transparent pixels, lines split at '\n', each `lineHeight` pixels apart.
    // False (logged once per font) when the font cannot be opened; an empty text gives an
    // empty picture.
    bool render(const std::string& font, int lineHeight, std::string_view text, Align align,
                int& width, int& height, std::vector<uint32_t>& argb);
    void clear();

private:
    TTF_Font* open(const std::string& font, int lineHeight);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> missing_;
    bool ready_ = false;
};

}  // namespace engine
