#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Named layers (0 to 31) for cameras' masks and physics queries. "Default" is layer 0 and
// "UI" layer 5; the game defines its own at start-up.
class Layers {
public:
    static void define(int index, std::string name);
    // -1 for a name nobody defined.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int index);
    static uint32_t mask(std::string_view name);
};

// Named sorting layers, drawn in the order of their definition; "Default" comes first.
class SortingLayers {
public:
    static int define(std::string name);  // returns the id; defining twice gives the same id
    static int id(std::string_view name);  // 0 ("Default") for an unknown name
    static int order(int id);
    static const std::string& name(int id);
};

}  // namespace engine
