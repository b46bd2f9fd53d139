/*
 * Moves a character between two points by the player's distance, as a state machine stepped in
 * Update. From kChoosing he runs to _Pos1 to wave at a distant player, or to _Pos2 to watch a near
 * one, and chooses again when the player crosses kNear. A player within kPlea gets a plea, or is
 * followed once the son is far enough away; no case here leaves kFollowing. RunTo starts a run and
 * names the state that waits for arrival, and SetAnimate keeps animation and step sound in line
 * with it.
 */
#include "game/enemies/SantaBot.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"

#include <cmath>
#include <limits>

namespace game {

OLDHOUSE_REGISTER(SantaBot)

namespace {
constexpr const char* kAnimations[] = {"idle", "run", "wave"};
}

void SantaBot::Fields(engine::FieldBinder& f) {
    f("_AudioSource", _AudioSource)("_NavMeshAgent", _NavMeshAgent)("_Animator", _Animator)("_Pos1", _Pos1)(
        "_Pos2", _Pos2)("_Player", _Player)("_Son", _Son)("_AnimT2", _AnimT2)("_State", _State)("_StateMessage",
                                                                                                 _StateMessage);
}

void SantaBot::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Object("GrandPaSon2");
    DeclareInfobox(l, PopupParent::PublishedCanvas);
}

void SantaBot::Awake() {
    // Both are looked up once, by name, and replace whatever the bound fields held.
    _Player = Find("FPSController");
    _Son = Find("GrandPaSon2");
}

void SantaBot::Update() {
    const engine::GameObject* player = _Player.Get();
    if (!player) return;
    const engine::Vec3 at = player->transform().position();
    const float d = engine::Distance(transform().position(), at);

    // Chosen ahead of the switch, so the run starts in the same frame.
    if (_State == kChoosing) _State = d >= kNear ? kToPos1 : kToPos2;
    if (d < kPlea) {
        const engine::GameObject* son = _Son.Get();
        // A son who is gone counts as infinitely far, so the player is followed rather than
        // pleaded with.
        const float sonAway = son ? engine::Distance(son->transform().position(), transform().position())
                                  : std::numeric_limits<float>::infinity();
        // This overrides whatever he was doing, even a run halfway to a point.
        if (sonAway >= kSonFar)
            _State = kFollowing;
        else if (_StateMessage == 0)
            Plead();
    }

    engine::NavMeshAgent* agent = _NavMeshAgent.Get();
    switch (_State) {
        case kToPos1: RunTo(_Pos1, kRunningToPos1); break;
        case kRunningToPos1:
            if (Within(_Pos1, kArrive)) _State = kWaving;
            break;
        case kWaving:
            SetAnimate("wave");
            FacePlayer(at);
            // Back to choosing; on the next frame a player nearer than kNear sends him to _Pos2.
            if (d <= kNear) _State = kChoosing;
            break;
        case kToPos2: RunTo(_Pos2, kRunningToPos2); break;
        case kRunningToPos2:
            if (Within(_Pos2, kArrive)) _State = kWatching;
            break;
        case kWatching:
            SetAnimate("idle");
            FacePlayer(at);
            if (d >= kNear) _State = kChoosing;
            break;
        case kFollowing:
            if (d >= kFollowGap) {
                if (agent) {
                    // Undoes the Stop() of the branch below, which would otherwise hold him when
                    // the player walks off again.
                    agent->Resume();
                    agent->SetDestination(at);
                }
                SetAnimate("run");
            } else {
                if (agent) {
                    agent->Stop();
                    // Drops the old path, so he does not set off for a place the player has left.
                    agent->ResetPath();
                }
                SetAnimate("idle");
                FacePlayer(at);
            }
            break;
        default: break;
    }
}

void SantaBot::SetAnimate(std::string_view name) {
    // The standing states call this every frame; only a change of name gets past here.
    if (name == _AnimT2) return;
    _AnimT2 = std::string(name);
    // The flags are cleared before the new one is set. Where both references give the same
    // animator, the other order would wipe it out again.
    if (engine::Animator* shared = _Animator.Get())
        for (const char* each : kAnimations) shared->SetBool(each, false);
    if (auto* own = gameObject().GetComponent<engine::Animator>()) own->SetBool(name, true);
    // The step sound is silenced by volume alone; the source is not stopped here.
    if (engine::AudioSource* steps = _AudioSource.Get()) steps->volume = name == "run" ? 1.f : 0.f;
}

void SantaBot::Plead() {
    // Set before the cool-down starts, it holds back further pleas until the routine puts it back
    // to 0.
    _StateMessage = 1;
    ShowInfobox(*this, VariblesGlobalText::Text109, PopupParent::PublishedCanvas);
    StartCoroutine(PleaCoolDown());
}

engine::Routine SantaBot::PleaCoolDown() {
    co_await engine::WaitForSeconds(kPleaPause);
    _StateMessage = 0;
}

void SantaBot::RunTo(const engine::ObjectRef& point, int next) {
    if (const engine::GameObject* target = point.Get())
        if (engine::NavMeshAgent* agent = _NavMeshAgent.Get()) {
            agent->Resume();
            agent->SetDestination(target->transform().position());
        }
    SetAnimate("run");
    // The state moves on even when the point or the agent is missing. With no point, Within()
    // reports arrival on the next frame and he waves or watches where he stands.
    _State = next;
}

bool SantaBot::Within(const engine::ObjectRef& point, float distance) const {
    const engine::GameObject* target = point.Get();
    // A point that is gone is where he already is.
    return !target || engine::Distance(transform().position(), target->transform().position()) <= distance;
}

void SantaBot::FacePlayer(const engine::Vec3& player) {
    engine::Vec3 towards = player - transform().position();
    towards.y = 0.f;
    // Right above or below him the player gives no direction; atan2(0, 0) would snap him to yaw 0.
    if (glm::length(towards) < 1e-4f) return;
    // x comes before z because yaw is measured from +z: a player straight along +z gives 0
    // degrees, one along +x gives 90.
    const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
    transform().SetEulerAngles(engine::Vec3(0.f, yaw, 0.f));
}

}  // namespace game
