#pragma once
// The names a component of a file declares it looks up at run time
// (Component::Lookups), asked of a component built from the file's data.
#include "engine/core/Lookups.h"

#include <string>
#include <vector>

namespace engine {
struct PrefabComponent;
}

namespace content_lint {

struct Lookup {
    engine::LookupKind kind;
    std::string owner;  // the component type, for an operation
    std::string name;
    bool optional = false;
};

// Builds the component from its type and the field values the file set (object
// references stay empty: the file's loader has checked them already), then asks it.
// The component belongs to no object and no world: Lookups may read its fields only.
std::vector<Lookup> DeclaredLookups(const engine::PrefabComponent& component);

}  // namespace content_lint
