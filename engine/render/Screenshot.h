#pragma once
// Saving what the window shows, for screenshot runs and tests.
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads back the frame just drawn (before the swap) from the current GL context
// and writes it as a PNG. Returns the error line when it cannot.
std::optional<std::string> Screenshot(const std::filesystem::path& file, const Vec2& size);

// RGBA pixels, top row first.
std::optional<std::string> WritePng(const std::filesystem::path& file, int width, int height,
                                    const std::vector<uint8_t>& rgba);

}  // namespace engine
