#pragma once
// The chapter 3 finale ("final3"): the camera in the yard backs away from the
// gate the player blew up. The charge goes off, the police car outside is
// thrown into the air with the gate's two halves, the grandfather comes
// running out of the house, and the win panels come up as the alarm fades.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// On the camera's rig, which backs away along -x at Speed. The stages, each
// entered when Timer1 runs out in the one before:
//   0 waiting for the charge (Timer1 at start)
//   1 the blast: explosion, crater and its sound; the car and the gate start to move
//   2 the throw: everything flies at Speed 15 and spins at Speed2 160; the grandfather comes out
//   3 the fall: Speed 0.4, the alarm dies away
//   4 the title
//   5 the buttons
class Game3Finish1 : public engine::Behaviour {
    OLDHOUSE_TYPE(Game3Finish1)
public:
    // How long stages 1 to 4 last; stage 0 lasts Timer1.
    static constexpr float kStageSeconds[] = {4.f, 2.f, 4.f, 5.f};
    static constexpr int kLastStage = 5;
    static constexpr float kThrowSpeed = 15.f, kThrowSpin = 160.f, kFallSpeed = 0.4f;
    static constexpr float kSpinAlways = 8.f;     // degrees per second on top of Speed2
    static constexpr float kAlarmFade = 0.1f;     // volume per second

    float Speed = 0.5f;
    float Speed2 = 0.f;
    float Timer1 = 6.f;
    void Fields(engine::FieldBinder& f) override { f("Speed", Speed)("Speed2", Speed2)("Timer1", Timer1); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    int stage() const { return stage_; }

private:
    void EnterNextStage();
    void Throw(float dt);

    engine::ObjectRef explosion_, crater_, title_, panel2_, son_;
    engine::ObjectRef car_, gateLeft_, gateRight_;
    engine::Ref<engine::AudioSource> alarm_;
    int stage_ = 0;
};

// On the grandfather: each time he is shown (and when the scene starts with
// him shown) he runs for the fence by the house.
class Game3Finish1Son : public engine::Behaviour {
    OLDHOUSE_TYPE(Game3Finish1Son)
public:
    void Lookups(engine::LookupBinder& l) const override;
    void OnEnable() override { runPending_ = true; }
    // The agent may come alive after this behaviour in the same activation,
    // so the run starts in the first frame after.
    void Update() override;

private:
    bool runPending_ = false;
};

}  // namespace game
