#pragma once
// Santa Claus, held in the New Year yard. He is no adversary: while the player
// is far he waves from his first point; when the player comes within 10 m he
// runs to his second point and watches them. Reached while the New Year
// grandfather ("GrandPaSon2") is 40 m or more away, he follows the player for
// the rest of the chapter, stopping 3 m short; reached with the grandfather
// near, he only asks for help (once every 10 s).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

class SantaBot : public engine::Behaviour {
    OLDHOUSE_TYPE(SantaBot)
public:
    static constexpr float kNear = 10.f;       // the player this close: to the second point
    static constexpr float kPlea = 2.f;        // the player this close: he speaks or follows
    static constexpr float kSonFar = 40.f;     // the grandfather at least this far: he follows
    static constexpr float kArrive = 1.f;
    static constexpr float kFollowGap = 3.f;   // follows the player up to this far
    static constexpr float kPleaPause = 10.f;  // between two pleas

    // His states.
    static constexpr int kToPos1 = 0, kRunningToPos1 = 1, kWaving = 2;
    static constexpr int kToPos2 = 3, kRunningToPos2 = 4, kWatching = 5;
    static constexpr int kFollowing = 6, kChoosing = 9999;

    engine::Ref<engine::AudioSource> _AudioSource;  // his running sound
    engine::Ref<engine::NavMeshAgent> _NavMeshAgent;
    engine::Ref<engine::Animator> _Animator;
    engine::ObjectRef _Pos1, _Pos2;
    engine::ObjectRef _Player;  // "FPSController"
    engine::ObjectRef _Son;     // "GrandPaSon2"
    std::string _AnimT2;
    int _State = kChoosing;
    int _StateMessage = 0;  // 1 while his plea is on cool-down

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Update() override;

    void SetAnimate(std::string_view name);

private:
    void Plead();
    void RunTo(const engine::ObjectRef& point, int next);
    bool Within(const engine::ObjectRef& point, float distance) const;
    void FacePlayer(const engine::Vec3& player);
    engine::Routine PleaCoolDown();
};

}  // namespace game
