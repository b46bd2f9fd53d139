/*
 * Compares the lookups gathered in a SceneModel with what the model, the template files, the sound
 * list and the component registry can supply. CheckLookups walks the holders and asks Missing
 * about each lookup. An empty answer means the name was found; other text becomes the end of a
 * report line. The set from ReadSoundList serves the clip check alone, which is skipped when there
 * is no set.
 */
#include "tools/content_lint/LookupCheck.h"

#include "engine/core/Operations.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"

#include <filesystem>
#include <fstream>

namespace content_lint {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The clip a sound template plays, or empty.
std::string ClipOf(const engine::Prefab& sound) {
    // Reads the components of the first root only, so the template must have at least one root,
    // and a clip on a child object does not count.
    for (const engine::PrefabComponent& c : sound.roots.front().components)
        if (c.type && c.type->name == "AudioSource" && c.fields.contains("clip") && c.fields["clip"].is_string())
            return c.fields["clip"].get<std::string>();
    return {};
}

// Why the lookup would find nothing, or empty when it finds what it names.
std::string Missing(const Lookup& l, const SceneModel& model, const engine::Resources& resources,
                    const std::optional<std::set<std::string>>& sounds) {
    switch (l.kind) {
        case engine::LookupKind::Object:
            return model.HasObject(l.name) ? "" : "looks up object " + Quote(l.name) + ", which the scene does not have";
        case engine::LookupKind::Tag:
            return model.HasTag(l.name) ? "" : "looks up tag " + Quote(l.name) + ", which no object in the scene carries";
        case engine::LookupKind::Template:
            return resources.Exists(l.name) ? ""
                                            : "creates template " + Quote(l.name) + ", but there is no templates/" + l.name + ".json";
        case engine::LookupKind::Sound: {
            if (!resources.Exists(l.name))
                return "plays sound " + Quote(l.name) + ", but there is no templates/" + l.name + ".json";
            const engine::Prefab* sound = model.Template(l.name);
            // The same early return covers content without a sound list, where no clip can be
            // judged.
            if (!sound || !sounds) return "";  // a broken template is reported with the template files
            const std::string clip = ClipOf(*sound);
            if (clip.empty()) return "plays sound " + Quote(l.name) + ", but that template has no AudioSource clip";
            // The clip must equal a list entry character for character, including any folder and
            // extension.
            return sounds->contains(clip) ? ""
                                          : "plays sound " + Quote(l.name) + ", whose clip " + Quote(clip) +
                                                " is not made by the build (add it to sounds/sounds.txt)";
        }
        case engine::LookupKind::Operation: {
            // Operations are checked against the registered types, not the scene, so this passes
            // even when no object carries the owner type.
            const engine::TypeInfo* type = engine::TypeRegistry::Find(l.owner);
            if (!type) return "calls " + l.owner + "." + l.name + ", but there is no component type " + Quote(l.owner);
            return engine::FindOperation(*type, l.name) ? ""
                                                        : "calls " + l.owner + "." + l.name + ", but " + l.owner +
                                                              " registers no operation " + Quote(l.name);
        }
    }
    return "";
}

}  // namespace

std::optional<std::set<std::string>> ReadSoundList(const std::string& contentRoot) {
    std::ifstream in(std::filesystem::path(contentRoot) / "sounds" / "sounds.txt");
    // No list differs from an empty one: an empty set would make every sound template with a clip
    // a problem.
    if (!in) return std::nullopt;
    std::set<std::string> paths;
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // The carriage return is trimmed here so that files with Windows line endings match too.
        // For a tab, "door.wav", a space and a carriage return, start is 1 and end is 8, giving
        // substr(1, 8), which is "door.wav".
        const size_t end = line.find_last_not_of(" \t\r");
        paths.insert(line.substr(start, end - start + 1));
    }
    return paths;
}

void CheckLookups(const std::string& scene, const SceneModel& model, const engine::Resources& resources,
                  const std::optional<std::set<std::string>>& sounds, Report& report) {
    for (const Holder& h : model.holders()) {
        // The prefix ends in a space because the text from Missing follows directly, as in: game:
        // object "Canvas/Bar" (Meter) looks up tag "Player", which no object in the scene carries.
        const std::string who = scene + ": " + (h.templatePath.empty() ? "" : "template " + Quote(h.templatePath) + ", ") +
                                "object " + Quote(h.objectPath) + " (" + h.typeName + ") ";
        for (const Lookup& l : h.lookups) {
            const std::string why = Missing(l, model, resources, sounds);
            if (why.empty()) continue;
            if (l.optional)
                report.Note(who + why + " (optional)");
            else
                report.Problem(who + why);
        }
    }
}

}  // namespace content_lint
