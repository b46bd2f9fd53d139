#pragma once
// The Halloween chapter's skeletons: the horde (Skeleton) and its king
// (SkeletonKing). Both wait, then chase the player anywhere, run when close,
// catch within 2 m on a death camera that falls over, and wipe the scene's
// "Bot"s at the respawn, bringing up a fresh horde at every "SpawnBot". They
// differ only by SkeletonKind: speeds by mode, what a bullet does, what a
// waiting one plays, whether it goes home once the grandmother is free.
//
// A skeleton's tick allocates nothing: its names are looked up at creation,
// and it plans again only when the player has moved on.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

// Indexed by VariblesGlobal::GameMode (0 ghost, 1 classic, 2 hard, 3 easy).
using ByMode = std::array<float, 4>;

struct SkeletonKind {
    ByMode walk;           // Speed1
    ByMode run;            // Speed2
    ByMode radiusAttack;   // within this it runs
    const char* waiting;   // what it plays before the chase
    bool sparesGrandparents;  // its capture spares "GrandMA", "GrandMAbot", "GrandPA", "GrandPAbot"
    bool fleesWhenGrannyFree;
    bool stepTurnsVolumeUp;   // silent until its first footstep
};

class SkeletonBase : public engine::Behaviour {
public:
    static constexpr int kWaiting = 667;
    static constexpr int kChasing = 0;
    static constexpr int kCapture = 1;
    static constexpr int kAfterKick = 2;
    static constexpr int kDying = 666;

    static constexpr float kCatchDistance = 2.f;
    static constexpr float kHomeReached = 1.5f;
    static constexpr float kFleeSpeed = 4.f;
    static constexpr float kStepDistance = 0.9f;
    static constexpr float kSinkPerFrame = 0.003f;
    static constexpr float kGoneAfter = 7.f;  // a dead skeleton's body lies this long

    engine::ObjectRef Player;
    engine::ObjectRef CameraDeath;
    std::string AnimT2;
    int State = kWaiting;
    int StateAD = 0;
    float TimerDeath = 1.f;
    float TimerAttackOfftime = 4.f;
    float TimerWait = 0.f;
    float Speed1 = 0.f, Speed2 = 0.f, RadiusAttack = 0.f;
    std::vector<std::string> m_FootstepSounds;
    engine::Vec3 PositionOldStep{0.f};

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetAnimate(std::string_view name);
    void TeleporteT(const engine::Vec3& position);
    void _ShowAD();
    // Every "Bot" goes (the king spares the grandparents), then a new horde
    // rises at every "SpawnBot".
    void _DestroyAndLifeBots();

    const SkeletonKind& kind() const { return kind_; }

protected:
    explicit SkeletonBase(const SkeletonKind& kind) : kind_(kind) {}
    // The player's position when the latest one of this kind was created.
    virtual engine::Vec3& FirstTarget() = 0;
    virtual bool IsAwake() const { return true; }
    // A bullet that counts (not while capturing or dying).
    virtual void Shot() = 0;
    // The capture is over, just before the wipe.
    virtual void BeforeWipe() {}
    // Where it goes home to when the grandmother is free.
    virtual engine::Vec3 Home() const { return transform().position(); }
    void Die();

private:
    void Wait();
    void Chase();
    void Capture();
    void AfterKick();
    void Respawn();
    void Footsteps();
    void GoTo(const engine::Vec3& target);

    const SkeletonKind& kind_;
    engine::NavMeshAgent* agent_ = nullptr;
    engine::AudioSource* audio_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Vec3 planned_{1e9f};  // the destination last planned for
};

class Skeleton : public SkeletonBase {
    OLDHOUSE_TYPE(Skeleton)
public:
    static constexpr int kAxeAfter = 8;       // kills before a skeleton may carry the axe
    static constexpr int kHammerAfter = 16;   // and the hammer
    static constexpr float kWaitPerKill = 0.5f;

    static inline engine::Vec3 PositionGo{0.f};

    engine::ObjectRef Head1, Head2, Head3, sAxe, sMolotok, Weapon1, Weapon2;
    int StateAxe = 0, StateMolotok = 0;
    engine::Vec3 _SpawnSkelet{0.f};

    Skeleton();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    engine::Vec3& FirstTarget() override { return PositionGo; }
    void Shot() override;
    engine::Vec3 Home() const override { return _SpawnSkelet; }

private:
    void DropIfCarried(int& carries, int& dropped, const char* item, const std::string& message);
};

class SkeletonKing : public SkeletonBase {
    OLDHOUSE_TYPE(SkeletonKing)
public:
    static inline int _GlobalState = 0;  // 0 asleep, 1 awake: the chapter wakes it
    static inline engine::Vec3 PositionGo{0.f};
    static constexpr std::array<int, 4> kLife{20, 35, 60, 15};  // bullets by mode

    int _SkeletLife = 0;
    engine::Vec3 _DefaultPosition{0.f};

    SkeletonKing();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    engine::Vec3& FirstTarget() override { return PositionGo; }
    // Asleep it neither moves, nor counts its waiting time, nor feels bullets.
    bool IsAwake() const override { return _GlobalState != 0; }
    void Shot() override;
    void BeforeWipe() override;
};

}  // namespace game
