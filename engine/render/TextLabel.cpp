/*
 * Each setter returns early when the value is unchanged, and otherwise stores it and raises
 * version_. A reader that compares version() with the number it last saw thus finds out only about
 * real changes.
 */
#include "engine/render/TextLabel.h"

#include "engine/platform/Trace.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void TextLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++version_;
    if (Trace::on()) Trace::write("label", sceneObject().name() + ": " + text_);
}

void TextLabel::setFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    ++version_;
}

void TextLabel::setCharacterSize(float worldUnits) {
    if (worldUnits == characterSize_) return;
    characterSize_ = worldUnits;
    ++version_;
}

void TextLabel::setFilter(TextureFilter filter) {
    if (filter == filter_) return;
    filter_ = filter;
    ++version_;
}

}  // namespace engine
