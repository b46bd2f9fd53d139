#pragma once
// What the contest's behaviours share: who counts as the contestant in a
// volume, turning a figure upright towards a point, the fallen camera of a
// death, the walk/idle animation switch, and the mode's tempo (how long the
// bridge's hint shows, how fast the doll turns).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game::squid {

inline constexpr const char* kPlayerName = "FPSController";
inline constexpr const char* kDeathCamera = "Objects/CameraDead";
inline constexpr const char* kShots = "Sound/shootmany";

// The player's body: named "FPSController" and tagged "Player".
bool IsContestant(const engine::Collider& other);

// Turns the forward direction about the vertical towards target, at most
// maxRadians this call; the target is taken at the figure's own height.
void TurnFlatTowards(engine::Transform& self, const engine::Vec3& target, float maxRadians);

// Degrees between the forward direction and world +z, about the vertical (0..180).
float YawOffForward(const engine::Transform& self);

// The toppling death camera where `at` is, turned as it is.
void DropDeathCamera(const engine::Behaviour& caller, const engine::GameObject* at);

// Seconds the bridge's hint shows the breaking panes, and the doll's turn factor, by game mode.
float HintSeconds(int gameMode);
float DollTurnSpeed(int gameMode);

// "m : ss" of the countdown's whole seconds.
std::string CountdownText(float seconds);

// A figure that walks with a navigation agent and shows "walk" or "idle".
class Walker : public engine::Behaviour {
public:
    std::string AnimT2;  // the animation boolean that is on
    int _State = 0;

    // Only on a change: "idle" and "walk" off, name on.
    void SetAnimate(const std::string& name);

protected:
    engine::NavMeshAgent* Agent() const;
    engine::Animator* Anim() const;
    void WalkTo(const engine::ObjectRef& point);
};

// A volume that acts on the contestant's first entry only.
class OnceForPlayer : public engine::Behaviour {
public:
    int _State = 0;  // 1 once it fired
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void Fire() = 0;
};

}  // namespace game::squid
