/*
 * Gathers everything in the constructor: the scene's own tree first, then a stack of template
 * paths, until no unseen one is left. AddNode records each object and pushes the templates its
 * components declare, which feeds the loop that called it. The queries afterwards only read the
 * finished sets.
 */
#include "tools/content_lint/SceneModel.h"

#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"

namespace content_lint {

SceneModel::SceneModel(const engine::Prefab& scene, engine::Resources& resources) {
    std::vector<std::string> reach;
    Add(scene, "", reach);
    while (!reach.empty()) {
        const std::string path = std::move(reach.back());
        reach.pop_back();
        // A template may be pushed many times, or reach itself through others; skipping known
        // paths is what ends the loop.
        if (templates_.contains(path)) continue;
        // A broken template is reported with the template files.
        auto loaded = resources.TryLoad(path);
        const engine::Prefab* prefab = loaded ? *loaded : nullptr;
        // Null is stored as well, so a template that failed to load is not tried again.
        templates_.emplace(path, prefab);
        if (prefab) Add(*prefab, path, reach);
    }
}

bool SceneModel::HasObject(std::string_view nameOrPath) const {
    // A slash decides which set is asked, so a bare name matches an object at any depth.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    return isPath ? paths_.contains(nameOrPath) : names_.contains(nameOrPath);
}

const engine::Prefab* SceneModel::Template(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

void SceneModel::Add(const engine::Prefab& prefab, const std::string& templatePath, std::vector<std::string>& reach) {
    for (const engine::PrefabNode& root : prefab.roots) {
        AddNode(root, root.name, templatePath, reach);
        if (templatePath.empty()) continue;
        // The name the code gives a created template, under which its paths start too.
        const std::string given = templatePath.substr(templatePath.rfind('/') + 1);
        if (given == root.name) continue;
        names_.insert(given);
        // Only paths are added again, since the children's own names do not change with the
        // root's.
        AddPaths(root, given);
    }
}

void SceneModel::AddPaths(const engine::PrefabNode& node, const std::string& path) {
    paths_.insert(path);
    for (const engine::PrefabNode& child : node.children) AddPaths(child, path + "/" + child.name);
}

void SceneModel::AddNode(const engine::PrefabNode& node, const std::string& path, const std::string& templatePath,
                         std::vector<std::string>& reach) {
    names_.insert(node.name);
    paths_.insert(path);
    tags_.insert(node.tag);
    for (const engine::PrefabComponent& c : node.components) {
        Holder holder{templatePath, path, c.type ? c.type->name : "?", DeclaredLookups(c)};
        for (const Lookup& l : holder.lookups)
            if (l.kind == engine::LookupKind::Template || l.kind == engine::LookupKind::Sound) reach.push_back(l.name);
        // This comes after the loop above because the move empties the holder's lookups.
        if (!holder.lookups.empty()) holders_.push_back(std::move(holder));
    }
    for (const engine::PrefabNode& child : node.children) AddNode(child, path + "/" + child.name, templatePath, reach);
}

}  // namespace content_lint
