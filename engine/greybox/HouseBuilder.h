#pragma once
// Turns a house plan into scene objects: coloured boxes with box colliders under
// one root that carries a NavMeshStatic marker, so the walkable mesh is built
// from the same floors the player stands on.
//
//   House                               walkable geometry
//     Ground                            one group per level
//       Kitchen/Stone, Kitchen/Ceiling  a room: its floor slab, named after its ground, and ceiling
//       Walls/Wall3/Piece, .../Lintel   wall pieces around doors and windows (Sill, Threshold, Glass)
//       MainStairs/Step, .../Wood       a flight: steps to look at, one ramp (named after its ground) to walk on
//     Roof/Roof, Roof/Gable
//
// Walls, rails, ceilings and roofs are obstacles only: their tops are never
// walked on. Doors are not generated: they are objects of their own, placed
// in the openings, and stay out of the walkable mesh.
#include "engine/data/Prefab.h"
#include "engine/greybox/HousePlan.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine::greybox {

PrefabNode BuildHouse(const HousePlan& plan);

// Reads a scene's "house" block and builds it; throws LoadError on bad data.
PrefabNode ExpandHouse(const nlohmann::json& house, const std::string& file);

}  // namespace engine::greybox
