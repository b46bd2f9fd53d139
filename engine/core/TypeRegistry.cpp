#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
}  // namespace

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& types = Types();
    auto it = types.find(info.name);
    if (it != types.end()) {
        // Two classes under one data name would make files ambiguous. This runs
        // from static initialisers, before any main, so every executable stops here.
        std::fprintf(stderr, "component type \"%s\" is registered twice: two classes share one data name\n",
                     info.name.c_str());
        std::abort();
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    const TypeInfo& ref = *owned;
    types.emplace(ref.name, std::move(owned));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : Types()) out.push_back(info.get());
    return out;
}

}  // namespace engine
