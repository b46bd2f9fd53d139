/*
 * Maps a component type and a name to a plain function, so data can call behaviour by name.
 * Registration fills the table and calls look it up by the component's own type; base types are
 * not searched.
 */
#include "engine/core/Operations.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <map>
#include <utility>

namespace engine {
namespace {
using Key = std::pair<const TypeInfo*, std::string>;
std::map<Key, Operation, std::less<>>& Table() {
    // A function-local static, because OLDHOUSE_OPERATION registers during static initialisation,
    // when a global table in this file might not be constructed yet.
    static std::map<Key, Operation, std::less<>> table;
    return table;
}
}  // namespace

void RegisterOperation(const TypeInfo& type, std::string name, Operation op) {
    // Registering the same type and name again replaces the earlier function.
    Table()[{&type, std::move(name)}] = op;
}

Operation FindOperation(const TypeInfo& type, std::string_view name) {
    auto& table = Table();
    // Keys sort by type first, then name, so this lands on the type's first entry and the loop
    // stops at the next type.
    auto it = table.lower_bound(Key{&type, std::string()});
    for (; it != table.end() && it->first.first == &type; ++it)
        if (it->first.second == name) return it->second;
    return nullptr;
}

std::vector<std::string> OperationNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const auto& [key, op] : Table())
        if (key.first == &type) names.push_back(key.second);
    return names;
}

bool CallOperation(Component& component, std::string_view name) {
    if (Operation op = FindOperation(component.type(), name)) {
        op(component);
        return true;
    }
    Log::WarningOnce(component.type().name + "." + std::string(name),
                     component.type().name + " has no operation \"" + std::string(name) + "\"");
    return false;
}

}  // namespace engine
