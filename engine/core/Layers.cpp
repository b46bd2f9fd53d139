/*
 * Keeps one process-wide table of 32 layer names, where a name's index is its layer number.
 * Lookups scan the table in order, and declaring a name fills a free slot that later lookups and
 * masks then see.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Player";
        n[9] = "Enemy";
        n[10] = "FPS";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Undeclared slots hold empty strings, so an empty name would otherwise match the first gap,
    // slot 3.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[static_cast<size_t>(layer)] : none;
}

int Layers::Declare(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    // Slots below 8 are never handed out, even the unnamed 3, 6 and 7. With 8 to 10 built in, the
    // first new name gets 11.
    for (int i = 8; i < kCount; ++i)
        if (names[static_cast<size_t>(i)].empty()) {
            names[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    return -1;
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // "Player" and "Enemy" give bits 8 and 9, a mask of 768.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace engine
