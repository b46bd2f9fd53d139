#pragma once
// What the JSON readers cannot be trusted with, found before any of them runs:
// nesting deep enough to exhaust the stack of a recursive reader, numbers beyond
// a double and integers beyond 64 bits (which one reader throws on and the other
// rounds). Each is reported at its line and column.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonTrouble {
    size_t byte = 0;
    std::string what;
};

// Skips strings and // and /* */ comments; the first trouble, or nothing.
std::optional<JsonTrouble> FindJsonTrouble(std::string_view text);

// A number read from a file as the float the game keeps: nothing when it is not
// finite or beyond the float range (the plain conversion would be undefined).
std::optional<float> NarrowToFloat(double value);

// "3:14" for a byte offset, counting from 1.
std::string LineAndColumn(std::string_view text, size_t byte);

// "file:3:14: reason" when the text has a trouble, else nothing.
std::optional<std::string> JsonTroubleLine(std::string_view text, const std::string& file);

}  // namespace engine
