#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Point, Smooth };

class Canvas;

// A picture the renderers draw: pixels in memory (0xAARRGGBB, rows from the top), and a copy on
// the drawing device made when first drawn. Shared by the renderers that show it.
class Texture {
public:
    static std::shared_ptr<Texture> fromPixels(std::string name, int width, int height,
                                               std::vector<uint32_t> argb);
    // PNG or JPEG from a file; null (and a log line) when it cannot be read.
    static std::shared_ptr<Texture> load(const std::string& path);
    // PNG or JPEG from bytes in memory; null (and a log line) when they do not decode.
    static std::shared_ptr<Texture> decode(std::string name, std::span<const uint8_t> bytes);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFilter filter = TextureFilter::Smooth;

    std::span<const uint32_t> pixels() const { return pixels_; }
    void setPixels(int width, int height, std::vector<uint32_t> argb);
    // The one colour every pixel has (0xAARRGGBB), or none; worked out once per change of pixels.
    std::optional<uint32_t> solidColour() const;

    // Releases the device copy, and the pixels too where they come from a file and can be read
    // again. Drawing the texture later brings it back.
    void unload();
    bool isUnloaded() const { return unloaded_; }
    int unloadCount() const { return unloadCount_; }

    // For the renderer: the device copy, and a counter that changes whenever the pixels do.
    void* deviceTexture = nullptr;
    uint64_t version() const { return version_; }
    void ensurePixels();

private:
    friend class Canvas;
    Texture(std::string name) : name_(std::move(name)) {}
    void releaseDeviceCopy();
    bool reloadFromSource();

    std::string name_;
    std::string sourcePath_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
    mutable uint64_t solidVersion_ = 0;  // version_ when solid_ was worked out
    mutable std::optional<uint32_t> solid_;
    bool unloaded_ = false;
    int unloadCount_ = 0;
    Canvas* deviceOwner_ = nullptr;  // the canvas that made deviceTexture
    uint64_t deviceVersion_ = 0;     // version_ when deviceTexture was filled
    TextureFilter deviceFilter_ = TextureFilter::Smooth;
};

// PNG bytes of 0xAARRGGBB pixels, rows from the top.
bool encodePng(std::span<const uint32_t> argb, int width, int height, std::vector<uint8_t>& out);
bool savePng(const std::string& path, std::span<const uint32_t> argb, int width, int height);

}  // namespace engine
