/*
 * Turns a pose kind, an amount, a rate and a time into an offset of position and rotation. The
 * functions keep no state, so the same spec and time give the same offset, and times may be asked
 * for in any order. Angles go out in degrees, while the sines inside work in radians.
 */
#include "engine/anim/Pose.h"

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {
constexpr float kPi = glm::pi<float>();
constexpr float kWalkSwayDegrees = 3.f;
constexpr float kLungeLeanDegreesPerMetre = 40.f;

// Floor rounds down, so negative times wrap too: -0.25 gives 0.75, where truncation would give
// -0.25.
float Fraction(float x) { return x - std::floor(x); }
}  // namespace

std::optional<PoseKind> PoseKindFromName(std::string_view name) {
    // A new kind must be added to this list as well, or its name will not be found here.
    for (PoseKind k : {PoseKind::Still, PoseKind::Walk, PoseKind::Search, PoseKind::Lunge, PoseKind::Fall, PoseKind::Swing})
        if (name == ToString(k)) return k;
    return std::nullopt;
}

const char* ToString(PoseKind kind) {
    switch (kind) {
        case PoseKind::Still: return "still";
        case PoseKind::Walk: return "walk";
        case PoseKind::Search: return "search";
        case PoseKind::Lunge: return "lunge";
        case PoseKind::Fall: return "fall";
        case PoseKind::Swing: return "swing";
    }
    return "?";
}

const char* PoseKindList() { return "still, walk, search, lunge, fall, swing"; }

PoseSpec PoseSpec::Default(PoseKind kind) {
    switch (kind) {
        case PoseKind::Still: return {kind, 0.f, 1.f};
        case PoseKind::Walk: return {kind, 0.05f, 2.f};
        case PoseKind::Search: return {kind, 45.f, 0.3f};
        case PoseKind::Lunge: return {kind, 0.4f, 1.5f};
        case PoseKind::Fall: return {kind, 85.f, 1.5f};
        case PoseKind::Swing: return {kind, 25.f, 1.f};
    }
    return {};
}

PoseOffset EvaluatePose(const PoseSpec& pose, float t) {
    PoseOffset o;
    const float a = pose.amount, r = pose.rate;
    switch (pose.kind) {
        case PoseKind::Still: break;
        case PoseKind::Walk: {
            // One bob per step; the sway crosses over once every two steps.
            const float s = std::sin(kPi * r * t);
            // With amount 0.05 and rate 2, t = 0.25 gives s = 1: height 0.05, sway 3 degrees. At t
            // = 0.75 s is -1: same height, opposite sway.
            o.position.y = a * std::fabs(s);
            o.euler.z = kWalkSwayDegrees * s;
            break;
        }
        case PoseKind::Search: o.euler.y = a * std::sin(2.f * kPi * r * t); break;
        case PoseKind::Swing: o.euler.x = a * std::sin(2.f * kPi * r * t); break;
        case PoseKind::Lunge: {
            const float s = std::sin(kPi * Fraction(r * t));
            const float k = s * s;  // out and back once a cycle, easing at both ends
            o.position.z = a * k;
            o.euler.x = kLungeLeanDegreesPerMetre * a * k;
            break;
        }
        case PoseKind::Fall: {
            // Eases out, as a body that hits the floor stops.
            const float x = Clamp01(r * t);
            // With 85 degrees, x = 0.5 already gives 63.75. Without the clamp the curve would turn
            // back after x = 1 and raise the body again.
            o.euler.x = a * (1.f - (1.f - x) * (1.f - x));
            break;
        }
    }
    return o;
}

}  // namespace engine
