/*
 * Maps anchor and overflow names from data to enums and back, and turns an anchor into box
 * fractions; names must match exactly, case included, and an unknown one gives nullopt.
 */
#include "engine/text/TextStyle.h"

#include <array>

namespace engine {

namespace {
// Must stay in the enum's order, because the index is cast straight to TextAnchor and back.
constexpr std::array<const char*, 9> kAnchorNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}  // namespace

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
    for (size_t i = 0; i < kAnchorNames.size(); ++i)
        if (name == kAnchorNames[i]) return static_cast<TextAnchor>(i);
    return std::nullopt;
}

const char* ToString(TextAnchor anchor) { return kAnchorNames[static_cast<size_t>(anchor)]; }

// The remainder is the column: MiddleRight is 5, 5 % 3 = 2, giving 1.
float HorizontalFraction(TextAnchor anchor) { return 0.5f * static_cast<float>(static_cast<int>(anchor) % 3); }
// The quotient is the row counted from the top: LowerLeft is 6, 6 / 3 = 2, giving 0.
float VerticalFraction(TextAnchor anchor) { return 1.f - 0.5f * static_cast<float>(static_cast<int>(anchor) / 3); }

std::optional<HorizontalOverflow> ParseHorizontalOverflow(std::string_view name) {
    if (name == "Wrap") return HorizontalOverflow::Wrap;
    if (name == "Overflow") return HorizontalOverflow::Overflow;
    return std::nullopt;
}

std::optional<VerticalOverflow> ParseVerticalOverflow(std::string_view name) {
    if (name == "Truncate") return VerticalOverflow::Truncate;
    if (name == "Overflow") return VerticalOverflow::Overflow;
    return std::nullopt;
}

}  // namespace engine
