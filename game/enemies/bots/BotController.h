#pragma once
// The bots of the chapters played with the bot-chapter player: they walk
// between the scene's PointBot waypoints, see the player through a cone and a
// single ray, keep tracking a lost player for a few seconds, and kill a player
// they see within reach with a cut-scene of their own. After a kill every bot
// goes home; the life-lost panel follows while lives remain, a bad-end
// cut-scene after the last one. A player they cannot reach is approached
// through the shared helper agent (BotHelper), which always heads for the player.
//
// The concrete bots (GrandpaZombie, GrannyZombie, the toilet chapter's spider)
// only fill in their names, cut-scenes and spawn marker, then run the common
// set-up. A derived bot that needs to skip a frame overrides Update and calls
// BotController::Update when it wants the tick.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class FPSController;

// One cut-scene: its template and how long it plays (0 for bad-end entries).
struct classKillsPromo {
    std::string _path;
    float _time = 0.f;
};

class BotController : public engine::Behaviour {
    OLDHOUSE_TYPE(BotController)
public:
    // Movement states (_State).
    static constexpr int kChooseWaypoint = 0;
    static constexpr int kWalk = 1;
    static constexpr int kToHelper = 3;
    static constexpr int kLookAround = 4;
    static constexpr int kWaitAfterBump = 5;

    static constexpr float kArrived = 1.3f;        // closer than this to _GoTo counts as there
    static constexpr float kWaypointLinger = 0.5f;
    static constexpr float kPlayerLinger = 2.f;
    static constexpr float kLookAroundTime = 2.f;
    static constexpr float kSeenFlagTime = 0.2f;   // _EnemySeeYou drops this long after the last sighting

    engine::Ref<engine::Animator> _animator;  // the model's; found on the object when the template sets none
    engine::ObjectRef _eye;                   // origin of the sight ray
    engine::Ref<engine::NavMeshAgent> _agent;
    std::vector<engine::ObjectRef> _Waypoints;
    engine::Vec3 _GoTo{0.f};
    engine::ObjectRef _SpawnPoint;
    std::vector<classKillsPromo> _killsPromo;
    std::vector<classKillsPromo> _BadsPromo;
    std::string _Name;
    std::string _RagDollPath;
    std::vector<std::string> _Buffs;
    int _State = 0;
    bool _isPlayerVisible = false;
    float _viewAngle = 90.f;
    float _viewDistance = 50.f;
    float _playerVisibilityTimer = 0.f;
    float _playerVisibilityThreshold = 3.f;
    int _IndexPromoKill = 0;
    engine::ObjectRef _promoKill;
    std::string _oldAnimation;
    float _timerState4 = 0.f;
    float _timerState1 = 0.f;
    float _timerState5 = 0.f;
    std::string _botState = "norm";
    float _DistanceAttack = 2.f;
    bool _DontAttackPlayer = false;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;

    void Start() override;        // the common set-up
    void Update() override;       // tracking and movement
    void FixedUpdate() override;  // sight and attack
    void OnDestroy() override;

    void SetNextWaypoint();
    bool CanReachPoint(const engine::Vec3& point);
    void TeleportTo(const engine::Vec3& destination);
    void ChangeAnimationByBoolParameter(const std::string& name);
    void _GoToPlayer();
    void _LoadDeadPromo();
    void PlayerDead();
    void _SetState0() { _State = kChooseWaypoint; }
    void _DropRagdoll(const engine::Vec3& _Vector3, float _Power, float _TimeWait);
    void _ActivateBot();

protected:
    // The end of a kill: a timed routine on the killing bot.
    engine::Routine _EndPromoKill(float seconds);
    // Speeds and sight by VariblesGlobal::_GameMode.
    void ApplyDifficulty();
    // The sight test alone (no kill): true when the player is seen this step.
    bool SeesPlayer(const FPSController& player, float distance);
    // Blends the facing towards a point on the horizontal plane.
    void TurnTowards(const engine::Vec3& point, float blend);

private:
    void MovementStep(float dt);
    void Track(float dt, FPSController& player);

    std::vector<size_t> candidates_;  // SetNextWaypoint's draw, reused
    engine::NavMeshPath path_;        // CanReachPoint's, reused
    // Where the kill happened: the bad end is staged there too.
    engine::Vec3 killAt_{0.f};
    engine::Quat killFacing_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
