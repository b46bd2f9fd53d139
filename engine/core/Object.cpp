#include "engine/core/Object.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays unused
    return s;
}
std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

HandleId HandleTable::Acquire(Object* object) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    Slot& slot = s[index];
    slot.object = object;
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void HandleTable::Release(HandleId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    // Bump now so every kept Ref reads as empty even before the slot is reused.
    if (++s[id.index].generation == 0) s[id.index].generation = 1;
    freeList().push_back(id.index);
}

}  // namespace engine
