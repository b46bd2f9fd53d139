/*
 * Turns one component of a file into its list of declared lookups by building a bare instance,
 * filling its fields and letting it report into a collector.
 */
#include "tools/content_lint/Declarations.h"

#include "engine/core/Component.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Prefab.h"

namespace content_lint {

namespace {

class Collector final : public engine::LookupBinder {
public:
    std::vector<Lookup> lookups;

protected:
    void Declare(engine::LookupKind kind, std::string_view owner, std::string_view name, bool optional) override {
        // The views may point into the component's own fields, so the strings are copied before
        // that component is destroyed.
        lookups.push_back({kind, std::string(owner), std::string(name), optional});
    }
};

}  // namespace

std::vector<Lookup> DeclaredLookups(const engine::PrefabComponent& component) {
    // A component with no known type, or whose type cannot be created, yields no lookups.
    if (!component.type || !component.type->create) return {};
    std::unique_ptr<engine::Component> built = component.type->create();
    const engine::RefResolver unresolved = [](const std::string&, bool (*)(const engine::Component&),
                                              engine::GameObject*& target) {
        // Answering Found with a null target lets an object reference resolve without any world to
        // search.
        target = nullptr;
        return engine::RefResult::Found;
    };
    ReadFields(*built, component.fields, component.type->name, unresolved);
    Collector collector;
    built->Lookups(collector);
    return std::move(collector.lookups);
}

}  // namespace content_lint
