#pragma once
// Named layers (0..31), the engine's built-in ones first; content declares more.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 for a name nobody declared.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Gives a name the first free slot (or its existing one); -1 when all are taken.
    static int Declare(std::string_view name);
    // A bit mask of the named layers; unknown names add nothing.
    static uint32_t Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
