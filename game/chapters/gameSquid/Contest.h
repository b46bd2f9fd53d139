#pragma once
// The contest's conductor and its people. GS_Controller drives the four boys
// through the stages by one state number that the volumes, the doll and the
// guards write; it also fades the drums. The boys (GS_Boy) walk where they are
// sent and are shot where the contest says; the two guards (GS_Grands) watch,
// and in the final hunt chase and shoot the player.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/chapters/gameSquid/SquidKit.h"

#include <array>

namespace engine {
class AudioSource;
}

namespace game {

class GS_Boy;
class GS_Grands;

class GS_Controller : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_Controller)
public:
    // The contest's states; the odd ones wait for a volume or the doll.
    enum : int {
        kBegin = 0, kPause = 1, kToBridge = 2, kEndOfBridge = 4, kWaiting = 5, kGreenLight = 6,
        kRedLight = 8, kPlayerShot = 10, kBoysCharge = 12, kKilledByDoll = 41,
    };
    static constexpr float kStartPause = 4.f;
    static constexpr float kRegroupDelay = 2.f;
    // Boy 1 .. 4 stand this far along x from a stand point; after a death they regroup a little apart.
    static constexpr std::array<float, 4> kRanks{0.f, -3.f, 3.f, -6.f};
    static constexpr std::array<float, 4> kRegroupRanks{-1.f, -3.f, 3.f, -6.f};

    engine::ObjectRef _Granny, _Grandpa;
    engine::Ref<GS_Boy> _Boy1, _Boy2, _Boy3, _Boy4;
    engine::ObjectRef _Pos1granny, _Pos1grandpa, _Pos1Boys, _Pos2granny, _Pos2grandpa, _Pos2Boys, _Pos3Boys;
    engine::Ref<engine::AudioSource> _Barabani;
    engine::ObjectRef _FirstPersonControllerS, _FirstPersonController;
    int _State = kBegin;
    float _TimePause = 0.f;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void _BarabaniOn() { drumsTo_ = 1.f; }
    void _BarabaniOff() { drumsTo_ = 0.f; }
    std::array<GS_Boy*, 4> Boys() const;

private:
    void SendBoys(const engine::ObjectRef& point, const std::array<float, 4>& ranks, bool teleport);
    void RedLight();
    engine::Routine MoveGuards();
    engine::Routine RegroupBoys();
    float drumsTo_ = -1.f;  // volume the drums fade to; below 0: leave them
};

class GS_Boy : public squid::Walker {
    OLDHOUSE_TYPE(GS_Boy)
public:
    static constexpr float kSlowest = 2.5f, kFastest = 3.5f;
    engine::Ref<GS_Grands> _GS_Grands1, _GS_Grands2;
    engine::Vec3 _OldPos{0.f};

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void _Go(const engine::Vec3& position);
    void _Stop();
    void _Kill();
    void _Teleport(const engine::Vec3& position);
    bool Dead() const { return dead_; }

private:
    bool dead_ = false;
};

class GS_Grands : public squid::Walker {
    OLDHOUSE_TYPE(GS_Grands)
public:
    enum : int { kWatch = 0, kHunt = 1, kShooting = 2 };
    static constexpr float kTurnRadians = 4.f;
    static constexpr float kFlashSeconds = 2.f;
    static constexpr float kGraceSeconds = 3.f;
    static constexpr float kShootRange = 15.f;
    static constexpr float kShootFromAnySide = 5.f;
    static constexpr float kHalfCone = 90.f;

    engine::ObjectRef _FirstPersonControllerS, _FirstPersonController, _Fire1;
    engine::Ref<GS_Controller> _GS_Controller;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void _ShootBot();
    void _StateKill();

private:
    void ShootPlayer();
    engine::Routine Shoot();
    engine::Routine EndGrace();
};

}  // namespace game
