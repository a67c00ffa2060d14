/*
 * Keeps two process-wide name tables in function-local statics, built on first use. Layers has 32
 * fixed slots whose index doubles as a bit number in masks. SortingLayers has a list that grows by
 * appending, so an id never changes once given.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <vector>

namespace engine {
namespace {

std::array<std::string, 32>& layerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

std::vector<std::string>& sortingNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

void Layers::define(int index, std::string name) {
    // An index out of range is ignored; a slot already named takes the new name.
    if (index >= 0 && index < 32) layerNames()[static_cast<size_t>(index)] = std::move(name);
}

int Layers::nameToLayer(std::string_view name) {
    const auto& names = layerNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::layerToName(int index) {
    static const std::string none;
    return index >= 0 && index < 32 ? layerNames()[static_cast<size_t>(index)] : none;
}

uint32_t Layers::mask(std::string_view name) {
    const int layer = nameToLayer(name);
    // "UI" in slot 5 gives 1 << 5 = 32; an unknown name gives 0, a mask with no layer in it.
    return layer < 0 ? 0u : (1u << layer);
}

int SortingLayers::define(std::string name) {
    auto& names = sortingNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.push_back(std::move(name));
    return static_cast<int>(names.size() - 1);
}

int SortingLayers::id(std::string_view name) {
    const auto& names = sortingNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return 0;
}

// Ids are handed out in order of definition, so the id itself is the drawing order.
int SortingLayers::order(int id) { return id; }

// The reference holds only until the next define(), whose push_back may move the strings.
const std::string& SortingLayers::name(int id) {
    const auto& names = sortingNames();
    static const std::string none;
    return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : none;
}

}  // namespace engine
