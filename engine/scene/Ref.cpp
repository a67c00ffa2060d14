/*
 * Hands out handles that can be checked after their object is gone. A handle pairs a slot index
 * with the generation the slot had when acquired; release raises the generation and puts the slot
 * up for reuse, and alive compares the two.
 */
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    uint32_t generation = 1;
    bool used = false;
    Object* owner = nullptr;
};

// Slot 0 is never handed out, so a default Handle is always dead.
std::vector<Slot>& slots() {
    static std::vector<Slot> table(1);
    return table;
}
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> list;
    return list;
}

}  // namespace

Handle HandleTable::acquire(Object* owner) {
    auto& table = slots();
    auto& free = freeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(table.size());
        // Growing the table may move its slots, so the code below goes by index, not by an earlier
        // reference.
        table.emplace_back();
    }
    table[index].used = true;
    table[index].owner = owner;
    return {index, table[index].generation};
}

void HandleTable::release(Handle h) {
    auto& table = slots();
    if (h.index == 0 || h.index >= table.size()) return;
    Slot& slot = table[h.index];
    // A stale or repeated release stops here, so a slot cannot enter the free list twice.
    if (!slot.used || slot.generation != h.generation) return;
    slot.used = false;
    slot.owner = nullptr;
    // After handle {1, 1} is released, slot 1 is next given out as {1, 2}, and the old handle
    // stays dead.
    ++slot.generation;
    freeSlots().push_back(h.index);
}

bool HandleTable::alive(Handle h) {
    const auto& table = slots();
    return h.index != 0 && h.index < table.size() && table[h.index].used &&
           table[h.index].generation == h.generation;
}

}  // namespace engine

namespace engine {

Object* HandleTable::resolve(Handle h) { return alive(h) ? slots()[h.index].owner : nullptr; }

}  // namespace engine
