/*
 * Turns drawing calls into commands stamped with the depth and tint in force at that moment and
 * hands them to the current Runtime's GuiStage. Depth and tint are shared by all callers and stay
 * set until changed or until GuiStage::beginFrame resets them to 0 and white. With no runtime or
 * no GuiStage, commands are dropped and lastFrame gives an empty list.
 */
#include "engine/render/Gui.h"

#include "engine/render/GuiStage.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

int currentDepth = 0;
Color currentTint = Color::white();

GuiStage* stage() {
    Runtime* r = Runtime::currentOrNull();
    return r ? r->stage<GuiStage>() : nullptr;
}

void record(Gui::Command::Kind kind, Rect rect, std::shared_ptr<Texture> texture, std::string_view text) {
    if (GuiStage* s = stage())
        s->record({kind, currentDepth, currentTint, rect, std::move(texture), std::string(text)});
}

// Overwrites the command's depth and tint, so shape and text can fill those fields with
// placeholders.
void record(Gui::Command command) {
    if (GuiStage* s = stage()) {
        command.depth = currentDepth;
        command.tint = currentTint;
        s->record(std::move(command));
    }
}

}  // namespace

void Gui::setDepth(int depth) { currentDepth = depth; }
int Gui::depth() { return currentDepth; }
void Gui::setColor(Color tint) { currentTint = tint; }
Color Gui::color() { return currentTint; }

void Gui::drawTexture(Rect rect, const std::shared_ptr<Texture>& texture) {
    if (texture) record(Command::Kind::Texture, rect, texture, {});
}

void Gui::box(Rect rect, std::string_view title) { record(Command::Kind::Box, rect, nullptr, title); }

void Gui::label(Rect rect, std::string_view text) { record(Command::Kind::Label, rect, nullptr, text); }

void Gui::shape(Rect rect, const Shape& shape) {
    Command c{Command::Kind::Shape, 0, {}, rect, nullptr, {}};
    c.shape = shape;
    record(std::move(c));
}

void Gui::text(Rect rect, std::string_view text, float lineHeight, FontLibrary::Align align, std::string_view font) {
    if (text.empty()) return;
    Command c{Command::Kind::Text, 0, {}, rect, nullptr, std::string(text)};
    c.lineHeight = lineHeight;
    c.align = align;
    c.font = font;
    record(std::move(c));
}

const std::vector<Gui::Command>& Gui::lastFrame() {
    // Static, because the function returns a reference that must outlive the call even when there
    // is no stage.
    static const std::vector<Command> none;
    GuiStage* s = stage();
    return s ? s->lastFrame() : none;
}

}  // namespace engine
