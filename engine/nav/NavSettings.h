#pragma once
// How the walkable mesh of a scene is built: the size of the agents it is made
// for and the grain of the voxel grid behind it. A scene sets them under
// "settings": { "navigation": { ... } }.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

struct NavSettings {
    float agentRadius = 0.4f;  // the mesh keeps this far from walls
    float agentHeight = 1.8f;  // headroom needed under ceilings, tables, stairs
    float agentClimb = 0.45f;  // the highest step walked up without a ramp
    float agentSlope = 45.f;   // degrees; steeper ground is not walkable
    float cellSize = 0.2f;     // horizontal voxel size: finer is closer to walls, slower to build
    float cellHeight = 0.05f;  // vertical voxel size: agents may stand up to this high above a floor
};

// Reads a scene's "navigation" settings. Unknown keys and bad values are
// reported in errors (one line each) and leave the default in place, so a typo
// never costs the scene its mesh.
NavSettings ReadNavSettings(const nlohmann::json& navigation, std::vector<std::string>& errors);

}  // namespace engine
