/*
 * Holds small stateless helpers for turning, mode-dependent tempo and countdown text, and the
 * bodies of two base classes that do keep state. Walker remembers which animation boolean is on
 * and looks up its agent and animator on each use, so a figure lacking one just skips that part.
 * OnceForPlayer filters trigger entries and passes the first accepted one to the derived class's
 * Fire.
 */
#include "game/chapters/gameSquid/SquidKit.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::squid {

bool IsContestant(const engine::Collider& other) {
    const engine::GameObject& body = other.gameObject();
    return body.name() == kPlayerName && body.CompareTag("Player");
}

void TurnFlatTowards(engine::Transform& self, const engine::Vec3& target, float maxRadians) {
    engine::Vec3 to = target - self.position();
    to.y = 0.f;
    // Nearer than 0.0001 units on the ground there is no usable direction, so the rotation stays
    // as it is.
    if (glm::dot(to, to) < 1e-8f) return;
    const engine::Vec3 forward = self.forward();
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(to.x, to.z);
    // Wraps the difference to the shorter way round: from 170 to -170 degrees the raw -340 becomes
    // 20, not almost a full turn back.
    float delta = std::remainder(wanted - current, 2.f * glm::pi<float>());
    delta = std::clamp(delta, -maxRadians, maxRadians);
    // Built from the yaw alone, which drops any pitch or roll and keeps the figure upright.
    self.SetRotation(engine::AngleAxisDegrees(glm::degrees(current + delta), engine::axis::Up));
}

float YawOffForward(const engine::Transform& self) {
    const engine::Vec3 forward = self.forward();
    return std::fabs(glm::degrees(std::atan2(forward.x, forward.z)));
}

void DropDeathCamera(const engine::Behaviour& caller, const engine::GameObject* at) {
    if (!at) return;
    caller.Instantiate(kDeathCamera, at->transform().position(), at->transform().rotation());
}

float HintSeconds(int gameMode) {
    switch (gameMode) {
        case 0: return 3.f;    // ghost
        case 2: return 1.f;    // hard
        case 3: return 2.f;    // easy
        default: return 1.5f;  // classic
    }
}

float DollTurnSpeed(int gameMode) {
    switch (gameMode) {
        case 0: return 4.f;
        case 2: return 9.f;
        case 3: return 5.f;
        default: return 6.f;
    }
}

std::string CountdownText(float seconds) {
    // Cuts off fractions and holds negative times at zero: 75.9 becomes 75 and reads "1 : 15",
    // -0.5 reads "0 : 00".
    const int s = std::max(0, static_cast<int>(seconds));
    char text[16];
    if (s >= 60)
        std::snprintf(text, sizeof text, "1 : %02d", s - 60);
    else
        std::snprintf(text, sizeof text, "0 : %02d", s);
    return text;
}

void Walker::SetAnimate(const std::string& name) {
    if (name == AnimT2) return;
    // Recorded before the animator is looked up, so the name changes even on a figure without one.
    AnimT2 = name;
    engine::Animator* animator = Anim();
    if (!animator) return;
    animator->SetBool("walk", false);
    animator->SetBool("idle", false);
    animator->SetBool(name, true);
}

engine::NavMeshAgent* Walker::Agent() const { return gameObject().GetComponent<engine::NavMeshAgent>(); }
engine::Animator* Walker::Anim() const { return gameObject().GetComponent<engine::Animator>(); }

void Walker::WalkTo(const engine::ObjectRef& point) {
    engine::NavMeshAgent* agent = Agent();
    if (const engine::GameObject* p = point.Get(); p && agent) agent->SetDestination(p->transform().position());
}

void OnceForPlayer::OnTriggerEnter(engine::Collider& other) {
    if (_State != 0 || !IsContestant(other)) return;
    // Set before Fire, so another entry raised while Fire runs is already ignored.
    _State = 1;
    Fire();
}

}  // namespace game::squid
