#pragma once
// The grandfather's dog. It waits at its first point until the chapter lets it
// loose (game2_PosGrandPA), then runs between its four points "DogPos0".."DogPos3",
// sees almost all round and bites a player within 2 m: a bite holds the view
// on its death camera for 1.5 s, throws it over and, 4 s later, puts the player
// back at "SpawnPoint" (or, where the chapter says so, starts the chapter over
// while the dark door is still locked). Meat lying within 7 m draws it to eat
// for a minute; drugged meat puts it to sleep for good after 10 s.
//
// It sees and stands still as the grandparents do (game/enemies/Catching.h)
// but bites its own way, so it is no GrandparentBase: it never holds
// _PlayerDeath, asks for an interstitial only every second bite, and a hard
// mode bite does not end the chapter.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Door;

class DogGrandpa : public engine::Behaviour {
    OLDHOUSE_TYPE(DogGrandpa)
public:
    static constexpr int kWalk = 0;
    static constexpr int kWait = 1;
    static constexpr int kDown = 2;
    static constexpr int kBite = 3;
    static constexpr int kAfterThrow = 4;
    static constexpr int kEating = 5;
    static constexpr int kEatingDrugged = 6;  // and then asleep

    static constexpr float kSpeed = 3.6f;       // its walk until it has been let loose
    static constexpr float kRunSpeed = 9.f;     // after a sighting, a wait or a meal
    static constexpr float kMeatSpeed = 3.f;    // walking up to meat
    static constexpr float kNoticeAnyway = 12.f;
    static constexpr float kBiteDistance = 2.f;
    static constexpr float kArrive = 2.5f;
    static constexpr float kWaitTime = 5.f;
    static constexpr float kSightMemory = 4.f;
    static constexpr float kDownTime = 5.f;
    static constexpr float kHoldTime = 1.5f;     // on its jaws before the throw
    static constexpr float kAfterThrowTime = 4.f;
    static constexpr float kThrowForce = 40.f;
    static constexpr float kMeatReach = 7.f;
    static constexpr float kEatReach = 2.f;
    static constexpr float kMealTime = 60.f;
    static constexpr float kDruggedMealTime = 10.f;
    static constexpr float kSaysMealWithin = 10.f;
    static constexpr float kStuckMove = 0.01f;
    static constexpr float kStuckTime = 6.f;

    // Shared by every dog of the scene and kept across scene changes.
    static inline engine::Vec3 PositionGo{0.f};
    static inline engine::Vec3 PositionOld{0.f};

    engine::ObjectRef Player;
    engine::ObjectRef CameraGrandMA;  // its death camera "CameraDogPA"
    engine::Vec3 CameraGrandMApos{0.f};
    engine::Vec3 CameraGrandMArot{0.f};
    engine::ObjectRef gm_meat;
    engine::Ref<Door> doorKeyDark;
    engine::Vec3 DogPos0{0.f}, DogPos1{0.f}, DogPos2{0.f}, DogPos3{0.f};
    engine::Vec3 HumanMaPos{0.f};
    std::string AnimT2;
    int State = kWalk;
    int StateAD = 0;
    float TimerSearch = 0.f;
    float TimerDie = 0.f;
    float TimerZastryala = 0.f;
    float TimerAttack = kHoldTime;
    float TimerAttackOfftime = kAfterThrowTime;
    float TimerSee = 0.f;
    float TimerEat = 0.f;
    float AngleSee = 210.f;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    // Bullets enter its trigger volume.
    void OnTriggerEnter(engine::Collider& other) override;

    // One boolean of every animator of the dog on, the others off; its steps
    // are heard only while it walks.
    void SetAnimate(std::string_view AnimT);
    void TeleporteT(const engine::Vec3& PosTeleport);
    // The next point to run to, into PositionGo.
    void ChoosePoint();
    void _ShowAD();

private:
    void SightTest();
    void SightMemory();
    void StateStep();
    void Bite();
    void AfterThrow();
    void Meal(bool drugged);
    void StuckTest();
    void MeatTest();
    bool DarkDoorLocked() const;
    float DistanceTo(const engine::GameObject* other) const;

    engine::AudioSource* StepSound = nullptr;
    engine::NavMeshAgent* agent_ = nullptr;
    bool asleep_ = false;  // ate the drugged meat: a bite wakes it only for the bite
    // The chapter's rules for the dark door (ChapterSettings), read at its creation.
    std::string restartScene_;
    bool guardsDarkDoor_ = false;
};

}  // namespace game
