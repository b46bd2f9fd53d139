/*
 * Tests whether a catcher sees the player, moves catcher and player about, and topples and
 * restores the death camera. Both sight functions check shared VariblesGlobal fields first and
 * rely on the same head ray, so a nonzero PlayerHide blinds them both. A caller saves the camera's
 * local pose before KnockOver, since StandUp needs it to undo the fall.
 */
#include "game/enemies/Catching.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace game::catching {

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

constexpr Vec3 kUp{0.f, 1.f, 0.f};

}  // namespace

// Sight lines pass through trigger zones, the catcher's own bullet volume
// among them: those all live on "Ignore Raycast".
uint32_t SightMask() {
    static const uint32_t mask = ~engine::Layers::Mask({"Ignore Raycast"});
    return mask;
}

float AngleDegrees(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.f || lb <= 0.f) return 0.f;
    // Rounding can carry the quotient just past 1, where acos gives NaN, hence the clamp. For (0,
    // 0, 2) and (3, 0, 3) it is 6 / (2 * 4.243) = 0.707, so 45 degrees.
    const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

namespace {

// The eye ray to the player's head; the ray is cast only here.
bool HeadInView(const engine::Behaviour& catcher, const Vec3& target, float rayLength) {
    const Vec3 eye = catcher.transform().position() + kUp * kSightHeight;
    const Vec3 towards = target + kUp * kTargetHeight - eye;
    // A head point exactly at the eye leaves no direction to normalize, and counts as not seen.
    if (glm::length(towards) <= 0.f) return false;
    auto hit = engine::Physics::Of(catcher.world()).Raycast(eye, glm::normalize(towards), rayLength, SightMask());
    return hit && hit->gameObject().tag() == "PlayerHead";
}

}  // namespace

std::optional<Glimpse> GlimpsePlayer(const engine::Behaviour& catcher, const engine::GameObject& player, float rayLength) {
    // _PlayerDeath is not tested here, so a glimpse is still possible during a capture that
    // SeePlayer would by default refuse.
    if (VG::PlayerHide != 0 || VG::GameMode < 1) return std::nullopt;
    const engine::Transform& self = catcher.transform();
    const Vec3 me = self.position();
    const Vec3 target = player.transform().position();
    if (!HeadInView(catcher, target, rayLength)) return std::nullopt;
    return Glimpse{glm::distance(me, target), AngleDegrees(self.forward(), target - me), target};
}

std::optional<float> SeePlayer(const engine::Behaviour& catcher, const engine::GameObject& player, const Sight& sight) {
    // The cheap conditions first: a player who cannot count as seen costs no ray.
    if (VG::PlayerHide != 0 || (VG::_PlayerDeath && !sight.ignoresPlayerDeath) || (VG::GameMode < 1 && !sight.seesInEveryMode))
        return std::nullopt;
    const engine::Transform& self = catcher.transform();
    const Vec3 me = self.position();
    const Vec3 target = player.transform().position();
    const float distance = glm::distance(me, target);
    if (distance > sight.maxSight) return std::nullopt;
    // AngleDegrees gives at most 180, so an angleSee of 240 lets every direction through. A player
    // inside noticeAnyway skips the cone but still has to be met by the ray.
    if (!(AngleDegrees(self.forward(), target - me) < sight.angleSee || distance <= sight.noticeAnyway))
        return std::nullopt;
    if (!HeadInView(catcher, target, engine::kInfinity)) return std::nullopt;
    return distance;
}

void Teleport(engine::Transform& catcher, engine::NavMeshAgent* agent, const Vec3& at) {
    if (agent) {
        // The old path goes before the warp, so the agent has none left to follow from the new
        // spot.
        agent->Stop();
        agent->ResetPath();
        agent->Warp(at);
        agent->SetDestination(at);
    }
    catcher.SetPosition(at);
}

void Teleport(engine::GameObject& actor, const Vec3& at) {
    Teleport(actor.transform(), actor.GetComponent<engine::NavMeshAgent>(), at);
}

void KnockOver(engine::GameObject* deathCamera, float force) {
    if (!deathCamera) return;
    engine::Transform& t = deathCamera->transform();
    Vec3 euler = t.eulerAngles();
    euler.z -= 45.f;
    t.SetEulerAngles(euler);
    if (auto* body = deathCamera->GetComponent<engine::Rigidbody>()) {
        // Forces do not move a kinematic body, so this must come before the push, which follows
        // the right axis as already rolled.
        body->isKinematic = false;
        body->AddForce(t.right() * force);
    }
}

void StandUp(engine::GameObject* deathCamera, const Vec3& localPosition, const Vec3& localEuler) {
    if (!deathCamera) return;
    if (auto* body = deathCamera->GetComponent<engine::Rigidbody>()) {
        // Kinematic first, so the simulation lets go of the body before its pose is put back
        // below; clearing both velocities leaves no motion over from the fall.
        body->isKinematic = true;
        body->SetVelocity(Vec3(0.f));
        body->SetAngularVelocity(Vec3(0.f));
    }
    deathCamera->transform().SetLocalEulerAngles(localEuler);
    deathCamera->transform().SetLocalPosition(localPosition);
}

void ShowDeaths(const engine::Behaviour& catcher) {
    // Raise Death before calling this: the text is written once and does not follow the field.
    if (engine::GameObject* skull = catcher.Find("IcoSkullText"))
        if (auto* text = skull->GetComponent<engine::Text>()) text->text = std::to_string(VG::Death);
}

void ToSpawnPoint(const engine::Behaviour& catcher, engine::GameObject* player) {
    if (engine::GameObject* spawn = catcher.Find("SpawnPoint")) PlacePlayer(player, spawn->transform().position());
}

void PlacePlayer(engine::GameObject* player, const Vec3& at) {
    if (!player) return;
    auto* controller = player->GetComponent<engine::CharacterController>();
    // The controller ends up enabled even if it was off before the call.
    if (controller) controller->SetEnabled(false);
    player->transform().SetPosition(at);
    if (controller) controller->SetEnabled(true);
}

}  // namespace game::catching
