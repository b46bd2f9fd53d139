#pragma once
// Scenes and templates as parsed from their JSON files: a tree of object
// descriptions, checked in full when the file is read (types, fields, layers,
// references), so building objects from it later cannot fail.
//
// An object:
//   { "name": "Door", "tag": "Door", "layer": "Default", "active": true,
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],   (rotation: Euler degrees)
//     "mesh": { "shape": "box", "color": [1,0,0,1] },
//     "colliders": [ { "shape": "box", "size": [1,2,0.1], "trigger": false } ],
//     "components": [ { "type": "Rotator", "speed": 30, "ForwardY": true } ],
//     "children": [ ... ] }
// or an instance of a template with overrides of name, tag, layer, active and
// transform, and more components and children:
//   { "template": "Objects/GrandMA", "name": "GrandMA", "position": [3,0,4] }
// A scene file: { "objects": [ ... ], "settings": { ... } }, and optionally a
// "house": { ... } plan that becomes one more root, built of generated boxes
// (engine/greybox/HousePlan.h). A template file is one object. Layers beyond
// the built-in ones are declared in content/layers.json.
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Resources;
class World;

struct PrefabComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    nlohmann::json fields;
    // Object references in the fields, by the text written and the target's
    // index in the prefab's pre-order.
    std::vector<std::pair<std::string, size_t>> refs;
    bool checked = false;  // fields and references verified (a template's are, by its own file)
};

struct PrefabNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.f};
    Vec3 rotation{0.f};  // Euler degrees
    Vec3 scale{1.f};
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
};

class Prefab {
public:
    using ParseResult = Result<std::unique_ptr<Prefab>>;

    std::string name;  // the resource path of a template, or the scene name
    std::string file;  // where it came from, for messages
    std::vector<PrefabNode> roots;
    nlohmann::json settings = nlohmann::json::object();  // scene settings the subsystems read
    size_t nodeCount = 0;

    static ParseResult ParseTemplateFile(const std::filesystem::path& file, const std::string& name,
                                         Resources& resources);
    static ParseResult ParseSceneFile(const std::filesystem::path& file, const std::string& name,
                                      Resources& resources);
    static ParseResult ParseSceneText(const std::string& text, const std::string& file, const std::string& name,
                                      Resources& resources);
};

// Builds the objects of a prefab, not yet placed in the world (World::Place does that).
GameObject* BuildPrefab(World& world, const Prefab& prefab);
std::vector<GameObject*> BuildPrefabRoots(World& world, const Prefab& prefab);

}  // namespace engine
