#pragma once

#include <memory>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// A texture, or a sub-rectangle of it, drawn as a quad of `size` world units centred on the
// object, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Texture> texture;
    std::optional<Rect> sourceRect;  // pixels, origin top-left; the whole texture when unset
    Vec2 size{1.0f, 1.0f};

    // Draw this texture instead of the sprite's own, for this renderer only.
    void setTextureOverride(std::shared_ptr<Texture> texture) { override_ = std::move(texture); }
    const std::shared_ptr<Texture>& textureOverride() const { return override_; }
    // What is drawn: the override when set, else the sprite's texture.
    const std::shared_ptr<Texture>& shownTexture() const { return override_ ? override_ : texture; }

private:
    std::shared_ptr<Texture> override_;
};

}  // namespace engine
