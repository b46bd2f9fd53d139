// content_lint CONTENT_DIR
// Reads every scene, template, animator controller and clip under the content
// folder the way the game does and prints one line per file that would not load
// (a template, controller or clip another file names but that does not exist
// counts against the file naming it; a clip event must name a component type and
// an operation the game registers; a button must name a component and an
// operation its target has).
//
// Then it holds each scene against the code that runs in it: every component of
// the scene, and of each template the scene can reach, declares the names it
// looks up at run time (Component::Lookups), and each must be there (see
// SceneModel.h for what counts). Optional names that are missing are notes.
// Exits 1 when anything is wrong, 0 when all is well (notes do not count).
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "tools/content_lint/LookupCheck.h"
#include "tools/content_lint/Report.h"
#include "tools/content_lint/SceneModel.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Every .json file below folder, as its name without the extension ("Promo/Intro").
template <class Visit>
int ForEachJson(const fs::path& folder, Visit visit) {
    int files = 0;
    if (!fs::is_directory(folder)) return files;
    for (auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        ++files;
        visit(entry.path(), fs::relative(entry.path(), folder).replace_extension().generic_string());
    }
    return files;
}

// The animation files named by Animator and AnimationPlayer fields must exist.
void CheckAnimationNames(const fs::path& root, const engine::Prefab& prefab,
                         const std::function<void(const std::string&)>& report) {
    std::function<void(const engine::PrefabNode&)> visit = [&](const engine::PrefabNode& node) {
        for (const engine::PrefabComponent& c : node.components) {
            if (!c.type) continue;
            const bool animator = c.type->name == "Animator";
            if (!animator && c.type->name != "AnimationPlayer") continue;
            const char* folder = animator ? engine::AnimatorController::kFolder : engine::AnimationClip::kFolder;
            const char* field = animator ? "controller" : "clip";
            if (!c.fields.contains(field) || !c.fields[field].is_string()) continue;
            const std::string name = c.fields[field].get<std::string>();
            if (name.empty()) continue;
            const fs::path file = root / folder / (name + ".json");
            if (!fs::is_regular_file(file))
                report(prefab.file + ": object \"" + node.name + "\": " + c.type->name + " names " + field + " \"" +
                       name + "\", but there is no " + (fs::path(folder) / (name + ".json")).generic_string());
        }
        for (const engine::PrefabNode& child : node.children) visit(child);
    };
    for (const engine::PrefabNode& r : prefab.roots) visit(r);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_lint CONTENT_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    if (!fs::is_directory(root / "scenes") && !fs::is_directory(root / "templates")) {
        std::fprintf(stderr, "content_lint: %s has neither scenes/ nor templates/\n", root.c_str());
        return 2;
    }
    engine::Resources resources(root);
    content_lint::Report report;
    const auto problem = [&](const std::string& line) { report.Problem(line); };
    int files = 0;

    files += ForEachJson(root / "templates", [&](const fs::path&, const std::string& path) {
        if (auto p = resources.TryLoad(path))
            CheckAnimationNames(root, **p, problem);
        else
            problem(p.error());
    });
    const auto sounds = content_lint::ReadSoundList(root.string());
    if (fs::is_directory(root / "scenes")) {
        for (auto& entry : fs::directory_iterator(root / "scenes")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            ++files;
            auto parsed = engine::Prefab::ParseSceneFile(entry.path(), entry.path().stem().string(), resources);
            if (!parsed) {
                problem(parsed.error());
                continue;
            }
            CheckAnimationNames(root, **parsed, problem);
            const content_lint::SceneModel model(**parsed, resources);
            const std::string scene = fs::relative(entry.path(), root).generic_string();
            content_lint::CheckLookups(scene, model, resources, sounds, report);
        }
    }
    files += ForEachJson(root / engine::AnimatorController::kFolder, [&](const fs::path& file, const std::string& name) {
        auto loaded = engine::AnimatorController::LoadFile(file, name);
        if (!loaded) problem(loaded.error());
    });
    files += ForEachJson(root / engine::AnimationClip::kFolder, [&](const fs::path& file, const std::string& name) {
        auto loaded = engine::AnimationClip::LoadFile(file, name);
        if (!loaded)
            problem(loaded.error());
        else if (auto wrong = (*loaded)->CheckEventNames())
            problem(*wrong);
    });
    std::printf("content_lint: %d file(s), %d problem(s)\n", files, report.problems());
    return report.problems() == 0 ? 0 : 1;
}
