#pragma once
// The systems every world carries, headless or not, in the one order each
// phase runs them. The table lives in StandardSystems.cpp.
#include "engine/core/EngineSystem.h"

#include <memory>
#include <span>

namespace engine {

struct StandardSystem {
    const char* name;
    std::unique_ptr<EngineSystem> (*make)(World&);
};

// In order: a world makes them one after another, so a factory may look up
// the systems made before it.
std::span<const StandardSystem> StandardSystems();

}  // namespace engine
