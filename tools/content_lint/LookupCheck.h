#pragma once
// Holds what each component of a scene (and of the templates it reaches)
// declares it looks up against what the scene offers. A missing name is one
// line naming the scene, the object and the component that needs it; a missing
// optional name is a note.
#include "tools/content_lint/Report.h"
#include "tools/content_lint/SceneModel.h"

#include <optional>
#include <set>
#include <string>

namespace engine {
class Resources;
}

namespace content_lint {

// The sound paths the build synthesises (sounds/sounds.txt); none when the
// content has no list, and then a sound template is not asked for its clip.
std::optional<std::set<std::string>> ReadSoundList(const std::string& contentRoot);

void CheckLookups(const std::string& scene, const SceneModel& model, const engine::Resources& resources,
                  const std::optional<std::set<std::string>>& sounds, Report& report);

}  // namespace content_lint
