/*
 * Turns picture files, encoded bytes or caller's pixels into a Texture, and pixels back into PNG.
 * File and memory input meet in decodeInto, where SDL_image decodes and surfacePixels converts to
 * one layout. setPixels and reloadFromSource raise version_, which lets cached results notice that
 * they are stale. unload() sets unloaded_, and ensurePixels must run before the pixels are used
 * again. Encoding writes through a small SDL stream that appends to a byte vector.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

// Copies any SDL surface into 0xAARRGGBB pixels, rows from the top.
bool surfacePixels(SDL_Surface* surface, int& width, int& height, std::vector<uint32_t>& out) {
    // Decoded surfaces come in various formats, so this conversion gives the copy below a fixed
    // four bytes per pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    width = argb->w;
    height = argb->h;
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_LockSurface(argb);
    // Rows are copied one at a time because pitch, the byte distance between surface rows, may
    // exceed width * 4, while the vector is packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

bool decodeInto(SDL_RWops* rw, int& width, int& height, std::vector<uint32_t>& out) {
    // The 1 makes SDL_image close rw, on failure too, so callers must not close it themselves.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return false;
    const bool ok = surfacePixels(surface, width, height, out);
    SDL_FreeSurface(surface);
    return ok;
}

size_t writeToVector(SDL_RWops* context, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(context->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // SDL passes an element size and a count: 4 elements of 2 bytes append 8 bytes, and the return
    // value counts elements, not bytes.
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

Sint64 sizeOfVector(SDL_RWops* context) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(context->hidden.unknown.data1)->size());
}

Sint64 seekOnlyToTheEnd(SDL_RWops* context, Sint64, int whence) {
    // Writers ask where they are (offset 0 from the current place); that is the end.
    return whence == RW_SEEK_CUR ? sizeOfVector(context) : -1;
}

int freeTheStream(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

std::shared_ptr<Texture> Texture::fromPixels(std::string name, int width, int height,
                                             std::vector<uint32_t> argb) {
    std::shared_ptr<Texture> t(new Texture(std::move(name)));
    t->setPixels(width, height, std::move(argb));
    return t;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    std::shared_ptr<Texture> t(new Texture(Resources::assetName(path)));
    t->sourcePath_ = path;
    if (!t->reloadFromSource()) {
        log("ERROR: cannot read the picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    return t;
}

std::shared_ptr<Texture> Texture::decode(std::string name, std::span<const uint8_t> bytes) {
    std::shared_ptr<Texture> t(new Texture(std::move(name)));
    // The stream borrows the bytes, which must live until decoding ends here. No sourcePath_ is
    // set, so unload() keeps these pixels.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !decodeInto(rw, t->width_, t->height_, t->pixels_)) {
        log("ERROR: cannot decode the picture " + t->name_ + ": " + SDL_GetError());
        return nullptr;
    }
    return t;
}

Texture::~Texture() { releaseDeviceCopy(); }

void Texture::setPixels(int width, int height, std::vector<uint32_t> argb) {
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The vector is made to fit the size: 3 pixels for 2x2 gain one transparent pixel, while 5
    // lose the last.
    if (argb.size() != expected) {
        log("WARNING: texture " + name_ + " got " + std::to_string(argb.size()) + " pixels for " +
            std::to_string(width) + "x" + std::to_string(height) + "; the rest is transparent");
        argb.resize(expected, 0u);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(argb);
    unloaded_ = false;
    ++version_;
}

std::optional<uint32_t> Texture::solidColour() const {
    // solidVersion_ starts at 0 and version_ at 1, so the first call scans the pixels. Later calls
    // reuse the answer, even when it is none, until version_ moves.
    if (solidVersion_ != version_) {
        solidVersion_ = version_;
        solid_.reset();
        if (!pixels_.empty() && std::all_of(pixels_.begin(), pixels_.end(), [&](uint32_t p) { return p == pixels_[0]; }))
            solid_ = pixels_[0];
    }
    return solid_;
}

void Texture::unload() {
    releaseDeviceCopy();
    // Pixels without a source file stay in memory, as nothing could bring them back. The width and
    // height keep their values either way.
    if (!sourcePath_.empty()) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    unloaded_ = true;
    ++unloadCount_;
}

void Texture::ensurePixels() {
    if (!unloaded_) return;
    // When the file cannot be read, unloaded_ stays true, so the next call tries again.
    if (!sourcePath_.empty() && pixels_.empty() && !reloadFromSource()) {
        log("ERROR: cannot read the picture " + sourcePath_ + " again: " + SDL_GetError());
        return;
    }
    unloaded_ = false;
}

bool Texture::reloadFromSource() {
    SDL_RWops* rw = SDL_RWFromFile(sourcePath_.c_str(), "rb");
    if (!rw || !decodeInto(rw, width_, height_, pixels_)) return false;
    ++version_;
    return true;
}

void Texture::releaseDeviceCopy() {
    // The canvas is told while deviceTexture is still set; clearing the owner afterwards makes a
    // repeated call skip it.
    if (deviceOwner_) deviceOwner_->forget(*this);
    deviceTexture = nullptr;
    deviceOwner_ = nullptr;
}

bool encodePng(std::span<const uint32_t> argb, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    // The surface borrows the caller's memory instead of copying it, so freeing the surface leaves
    // the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(argb.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = writeToVector;
    rw->size = sizeOfVector;
    rw->seek = seekOnlyToTheEnd;
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->close = freeTheStream;
    // The final 1 closes the stream through freeTheStream, which is why rw is not freed here.
    const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) out.clear();
    return ok;
}

bool savePng(const std::string& path, std::span<const uint32_t> argb, int width, int height) {
    std::vector<uint8_t> bytes;
    if (!encodePng(argb, width, height, bytes)) {
        log("ERROR: cannot encode the picture " + path + " as PNG");
        return false;
    }
    std::string error;
    if (!files::writeAtomic(path, bytes, &error)) {
        log("ERROR: cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
