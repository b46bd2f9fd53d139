#pragma once
// The grandmother's design, shared by the classic grandmother, her two later
// copies and the Nightmare one: she walks to her shared walk target, searches
// there, watches for the player's head along a line of sight, follows a player
// she has seen, catches one within 2 m and runs the five-second capture on her
// death camera, falls to a bullet and stands still too long only until the
// stuck rule picks another point. The variants differ only in the few
// choices of GrandmotherTraits and in which static walk target they share.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

class GrandmotherRoute;

struct GrandmotherTraits {
    const char* bodyTemplate;    // what she becomes when a bullet knocks her down
    bool clearsDie;              // SetAnimate also switches "die" off
    bool classicRoutes;          // she walks the routes marked classicOnly too
    float stuckMove;             // a frame's move below this counts as standing still
    float idleAfter;             // standing still this long shows "idle"
    bool deathThroughEvent;      // the HUD's skull counter adds the death ("PlayerDead")
};

class GrandmotherBase : public engine::Behaviour {
public:
    static constexpr float kSightHeight = 1.7f;     // her eyes above her feet
    static constexpr float kTargetHeight = 0.8f;    // aimed at above the player's position
    static constexpr float kMaxSight = 50.f;
    static constexpr float kNoticeAnyway = 7.f;     // seen from any side this close
    static constexpr float kCatchDistance = 2.f;
    static constexpr float kArrive = 1.3f;
    static constexpr float kSearchTime = 5.f;
    static constexpr float kSightMemory = 1.f;
    static constexpr float kStuckTime = 6.f;
    static constexpr float kStepDistance = 1.5f;
    static constexpr float kGroundRay = 3.f;
    static constexpr float kHoldTime = 1.f;          // on her face before the kick
    static constexpr float kAfterKickTime = 4.f;     // the kick to the respawn
    static constexpr int kFootstepClips = 16;        // four each: "Land", "Wood", "Stone", other

    engine::ObjectRef Player;
    engine::ObjectRef CameraGrandMA;
    engine::Vec3 CameraGrandMApos{0.f};
    engine::Vec3 CameraGrandMArot{0.f};
    engine::Vec3 HumanMaPos{0.f};
    std::string AnimT2;
    int State = 0;
    int StateAD = 0;
    float TimerSearch = 0.f;
    float TimerZastryala = 0.f;
    float TimerAttack = kHoldTime;
    float TimerAttackOfftime = kAfterKickTime;
    float TimerSee = 0.f;
    float AngleSee = 100.f;
    int BulletSMG = 0;
    std::vector<std::string> m_FootstepSounds;
    engine::Vec3 PositionOldStep{0.f};
    int MeLand = 0;
    std::vector<engine::Vec3> ArrayPoinstGo;

    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetAnimate(std::string_view AnimT);
    void GoDefault();
    void GeneratePosition();
    engine::Vec3 _GetNewPoint();
    void TeleporteT(const engine::Vec3& PosTeleport);
    void PlayFootStepAudio(int _MeLand);
    void _ShowAD();

    // The class's shared walk target and last position.
    virtual engine::Vec3& WalkTarget() = 0;
    virtual engine::Vec3& LastPosition() = 0;

protected:
    explicit GrandmotherBase(const GrandmotherTraits& traits) : traits_(traits) {}
    // Where the animation parameters go; her own animator unless a variant holds one.
    virtual engine::Animator* AnimatorInUse() const;
    // The death camera; found by name unless a variant has it set on its template.
    virtual engine::GameObject* FindDeathCamera() const;
    virtual bool FindsDeathCameraByName() const { return true; }

private:
    void SightTest();
    void SightMemory();
    void StateStep();
    void StuckTest();
    void Footsteps();
    void Attack();
    void Kick();
    void AfterKick();
    void Respawn();
    void FirstTarget();
    engine::Vec3 PlayerPosition() const;
    engine::Vec3 NamedPosition(std::string_view name, const engine::Vec3& otherwise) const;

    const GrandmotherTraits& traits_;
    engine::Ref<GrandmotherRoute> route_;  // none: the scene gives her no points
    std::vector<engine::Vec3> fixedPoints_;  // the route's points where it fixes them at her creation
    engine::Animator* animator_ = nullptr;
    engine::AudioSource* audio_ = nullptr;
    engine::NavMeshAgent* agent_ = nullptr;
};

}  // namespace game
