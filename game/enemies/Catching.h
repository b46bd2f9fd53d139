#pragma once
// What every adversary that catches the player does alike, grandparent or
// not: the eye ray to the player's head, standing still on the spot, the death
// camera knocked over at the kick and stood up again, and the respawn's moves
// (the death count on the HUD, the player back at "SpawnPoint"). Each catcher
// keeps its own states and timings around these steps.
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>

namespace engine {
class Behaviour;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game::catching {

inline constexpr float kSightHeight = 1.7f;   // the eye above the catcher's feet
inline constexpr float kTargetHeight = 0.8f;  // aimed at above the player's position

struct Sight {
    float angleSee;            // half-angle of the view cone, degrees
    float noticeAnyway;        // seen from any side this close
    float maxSight = 50.f;
    bool ignoresPlayerDeath = false;  // sees on while a capture runs
    bool seesInEveryMode = false;     // armed guards see in ghost mode too
};

// Every layer but "Ignore Raycast", where trigger zones live: what sight rays meet.
uint32_t SightMask();
// Degrees from 0 to 180 between two directions; 0 when either has no length.
float AngleDegrees(const engine::Vec3& a, const engine::Vec3& b);

// The player as the eye ray finds them: how far from the catcher's feet, how
// many degrees off its facing, and where they stand.
struct Glimpse {
    float distance;
    float angle;
    engine::Vec3 at;
};

// The eye ray alone, rayLength long: the player not hidden, a mode in which
// adversaries see, and the first thing the ray meets is the "PlayerHead".
// Cone and distance are the caller's to judge. Empty otherwise.
std::optional<Glimpse> GlimpsePlayer(const engine::Behaviour& catcher, const engine::GameObject& player, float rayLength);

// The distance from the catcher's feet to the player when it sees the player:
// the player neither hidden nor being captured (unless the sight ignores that), a mode in which adversaries
// see, within maxSight, inside the cone or close enough, and the first thing
// the eye ray meets is the "PlayerHead". Empty otherwise.
std::optional<float> SeePlayer(const engine::Behaviour& catcher, const engine::GameObject& player, const Sight& sight);

// Stops the agent, forgets its path and places it and the catcher at `at`,
// with `at` as its destination: called with its own position it stands still.
void Teleport(engine::Transform& catcher, engine::NavMeshAgent* agent, const engine::Vec3& at);
// The same for any walking character, with the agent it carries (if any).
void Teleport(engine::GameObject& actor, const engine::Vec3& at);

// The kick: the death camera rolls 45 degrees and its body, dynamic now, is
// pushed along the camera's right with `force`, so the view tumbles over.
void KnockOver(engine::GameObject* deathCamera, float force);
// Its body still and kinematic again, back in its saved local pose.
void StandUp(engine::GameObject* deathCamera, const engine::Vec3& localPosition, const engine::Vec3& localEuler);

// "IcoSkullText" shows VariblesGlobal::Death.
void ShowDeaths(const engine::Behaviour& catcher);
// The player at "SpawnPoint", the character collider off during the move.
void ToSpawnPoint(const engine::Behaviour& catcher, engine::GameObject* player);
// The player at `at`, the character collider off during the move.
void PlacePlayer(engine::GameObject* player, const engine::Vec3& at);

}  // namespace game::catching
