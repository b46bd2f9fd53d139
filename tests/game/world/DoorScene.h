#pragma once
// Small inline scenes for the door tests: the player body, an adversary's body
// and the click and walk-in moves that drive them.
#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace game::doortest {

// The player body at distance metres in front of the origin, where the doors stand.
inline std::string Player(float distance) {
    return R"({"name": "FPSController", "position": [0, 0, )" + std::to_string(distance) + "]}";
}

// A kinematic body far away, tagged "Bot" unless told otherwise; tests move it into triggers.
inline std::string Bot(std::string_view tag = "Bot") {
    return R"({"name": "Bot", "tag": ")" + std::string(tag) +
           R"(", "position": [0, 1, -10], "colliders": [{"shape": "capsule", "radius": 0.3, "height": 1.6}],
               "components": [{"type": "Rigidbody", "isKinematic": true}]})";
}

inline std::string Scene(std::initializer_list<std::string> objects) {
    std::string list;
    for (const std::string& o : objects) list += (list.empty() ? "" : ",\n") + o;
    return R"({"objects": [)" + list + "]}";
}

// A press and, holdSeconds later, the release, through the pointer hooks.
inline void Click(engine::Harness& h, engine::Behaviour& target, double holdSeconds = 0.1) {
    target.OnPointerDown();
    h.StepSeconds(holdSeconds);
    target.OnPointerUp();
    h.Step();
}

// Puts the adversary's body somewhere and lets physics see it there.
inline void MoveBot(engine::Harness& h, const engine::Vec3& to) {
    h.Find("Bot")->transform().SetPosition(to);
    h.Step(3);
}

// How many of each door sound were made, in the order given.
inline std::vector<size_t> Sounds(const engine::Harness& h, std::initializer_list<const char*> paths) {
    std::vector<size_t> counts;
    for (const char* p : paths) counts.push_back(h.CreatedCount(p));
    return counts;
}

// Local Euler angles compared through the rotation they make, so 440 and 80 agree.
inline void ExpectLocalAngles(const engine::Transform& t, const engine::Vec3& degrees) {
    const engine::Quat want = engine::EulerDegrees(degrees);
    for (const engine::Vec3& axis : {engine::axis::Right, engine::axis::Up, engine::axis::Forward})
        EXPECT_NEAR(glm::length(t.localRotation() * axis - want * axis), 0.f, 1e-4f)
            << "wanted (" << degrees.x << ", " << degrees.y << ", " << degrees.z << ")";
}

class DoorTest : public ::testing::Test {
protected:
};

}  // namespace game::doortest
