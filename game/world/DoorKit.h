#pragma once
// What every door, hatch and grate of the house does the same way: turning
// one of its own angles, playing its sounds where it stands, and telling an
// adversary's body from anything else that touches it.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game::door {

// Doors answer clicks from a little further away than items do.
inline constexpr float kReach = 4.f;

enum class Axis { Pitch = 0, Yaw = 1, Roll = 2 };  // about the object's own x, y, z

// The leaf of a door turning about one of its own axes. The angles are local
// Euler angles: doors sit under frames and house sections that are themselves
// turned, and a door must swing in its frame wherever the frame stands; world
// angles would swing a door in a turned or tilted frame about the wrong axis.
//
// The two angles the door does not turn are taken once, with the closed pose,
// and kept from then on. Reading them back from the pose after every turn
// would not do: a pitch past 90 degrees reads back as a different triple
// (pitch 180 - p, yaw and roll flipped), and keeping those would twist a hatch
// when it closes.
class Hinge {
public:
    explicit Hinge(Axis axis) : axis_(axis) {}
    // Takes the current pose as the closed one; returns its angle on the hinge axis.
    float Capture(const engine::Transform& t);
    // Sets the hinge angle (any value: 440 is as good as 80), the other two as captured.
    void Turn(engine::Transform& t, float degrees) const;

private:
    Axis axis_;
    engine::Vec3 closed_{0.f};
};

// Creates a sound template at the door. Our door sounds are all 3D, so even
// the rattle of a locked door is made where the door is, to be heard from it.
void PlayAt(const engine::Behaviour& door, std::string_view soundPath);

// The adversaries' bodies carry the tag "Bot".
bool IsBot(const engine::Collider& other);
bool IsBot(const engine::Collision& collision);

}  // namespace game::door
