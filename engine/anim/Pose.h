#pragma once
// Procedural poses for greybox characters: each animator parameter names one of
// a few movements, computed from the seconds since it began. An offset is added
// to the model's rest pose, turning about the animated object's origin (its
// feet), so a lean or a fall tips the body over instead of spinning it in place.
#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace engine {

enum class PoseKind : uint8_t {
    Still,   // no movement
    Walk,    // a bob per step and a slight side-to-side sway
    Search,  // turning left and right
    Lunge,   // lunging forward and back, leaning in
    Fall,    // falling over forward and staying down
    Swing,   // swinging to and fro about the side axis, as a leg or a jaw does
};

std::optional<PoseKind> PoseKindFromName(std::string_view name);
const char* ToString(PoseKind kind);
// "still, walk, search, lunge, fall, swing", for messages.
const char* PoseKindList();

struct PoseSpec {
    PoseKind kind = PoseKind::Still;
    // walk: bob height (m); search and swing: turn (degrees each way; a negative
    // swing starts the other way); lunge: reach (m); fall: angle (degrees).
    float amount = 0.f;
    // walk: steps per second; search, swing and lunge: cycles per second; fall: 1 / seconds to go down.
    float rate = 1.f;
    // The amount and rate each kind looks right with on a 2 m character.
    static PoseSpec Default(PoseKind kind);
};

struct PoseOffset {
    Vec3 position{0.f};
    Vec3 euler{0.f};  // degrees
    void Add(const PoseOffset& other, float weight) {
        position += other.position * weight;
        euler += other.euler * weight;
    }
    bool IsZero() const { return position == Vec3(0.f) && euler == Vec3(0.f); }
};

PoseOffset EvaluatePose(const PoseSpec& pose, float seconds);

}  // namespace engine
