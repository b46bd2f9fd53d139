#pragma once
// A scene's "settings" block checked when its file is read, so a bad fog, light,
// gravity or navigation value stops the load with one line like every other
// bad field, instead of being noticed (and replaced) once the scene runs.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace engine {

// Why the block cannot be used ("\"render.fog.end\": expected ..."), or nothing.
std::optional<std::string> CheckSceneSettings(const nlohmann::json& settings);

}  // namespace engine
