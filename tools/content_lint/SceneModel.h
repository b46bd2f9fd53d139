#pragma once
// What one scene can offer the code that runs in it: its own objects and those
// of every template it can reach. A template is reachable when a component of
// the scene, or of a template reachable from it, declares it (Template or
// Sound); so a name only a created popup carries still counts. A field that
// holds a template path is a string like any other: the behaviour that owns it
// declares Template(field), and that is how such a template is reached.
//
// A template's objects count by their names in the file, and its root also by
// the last part of the template's path ("UI/PanelLoad" → "PanelLoad"): that is
// the name the code gives a created panel when it renames it (SetName), which
// the lint cannot see. A path ("Canvas/IcoSkullText") starts at a root of the
// scene or at a template's root. Whether an object starts active is not asked:
// the code may switch it on before it looks.
#include "tools/content_lint/Declarations.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefab;
class Resources;
struct PrefabComponent;
struct PrefabNode;
}  // namespace engine

namespace content_lint {

// A component of the scene or of a reached template, with what it declares.
struct Holder {
    std::string templatePath;  // empty: the scene's own
    std::string objectPath;    // within its file
    std::string typeName;
    std::vector<Lookup> lookups;
};

class SceneModel {
public:
    SceneModel(const engine::Prefab& scene, engine::Resources& resources);

    bool HasObject(std::string_view nameOrPath) const;
    bool HasTag(std::string_view tag) const { return tags_.contains(std::string(tag)); }
    const std::vector<Holder>& holders() const { return holders_; }
    // A reached template by path; null when it does not exist or does not load.
    const engine::Prefab* Template(std::string_view path) const;

private:
    void Add(const engine::Prefab& prefab, const std::string& templatePath, std::vector<std::string>& reach);
    void AddNode(const engine::PrefabNode& node, const std::string& path, const std::string& templatePath,
                 std::vector<std::string>& reach);
    void AddPaths(const engine::PrefabNode& node, const std::string& path);

    std::set<std::string, std::less<>> names_, paths_, tags_;
    std::vector<Holder> holders_;
    std::map<std::string, const engine::Prefab*, std::less<>> templates_;
};

}  // namespace content_lint
