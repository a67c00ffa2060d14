/*
 * Loads the newsfeed picture from the save directory and puts it on the popup's image before the
 * first step, or on a renderer or texture given by a caller. Both overloads read through
 * mReadPicture, and a null result means their target is left as it was.
 */
#include "src/menus/popups/clPopupNewsfeed.h"

#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "src/core/clAuxFunctions.h"

void clPopupNewsfeed::beforeFirstStep() {
    if (engine::SpriteRenderer* image = newsFeedImage.get()) mApplyProfilePicture(*image);
}

// Null when the file is missing or cannot be read; only the second case is logged, so a missing
// picture counts as normal.
std::shared_ptr<engine::Texture> clPopupNewsfeed::mReadPicture() {
    const std::string path = clAuxFunctions::mGetApplicationSavePath() + cPHOTO_FILE_NAME;
    if (!engine::files::exists(path)) return nullptr;
    engine::files::ReadResult file = engine::files::readAll(path);
    if (!file.ok) {
        engine::log("WARNING: Unable to read the newsfeed picture: " + file.error);
        return nullptr;
    }
    return engine::Texture::decode(cPHOTO_FILE_NAME, file.bytes);
}

void clPopupNewsfeed::mApplyProfilePicture(engine::SpriteRenderer& aRenderer) {
    if (std::shared_ptr<engine::Texture> picture = mReadPicture()) {
        picture->filter = engine::TextureFilter::Smooth;
        clAuxFunctions::mSetTextureOnSpriteRenderer(picture, aRenderer);
    }
}

// Takes over the picture's own width and height along with a copy of its pixels.
void clPopupNewsfeed::mApplyProfilePicture(engine::Texture& aTexture) {
    if (std::shared_ptr<engine::Texture> picture = mReadPicture()) {
        const auto pixels = picture->pixels();
        aTexture.setPixels(picture->width(), picture->height(),
                           std::vector<uint32_t>(pixels.begin(), pixels.end()));
    }
}
