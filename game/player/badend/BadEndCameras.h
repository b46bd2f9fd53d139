#pragma once
// The two cameras of the bad-end scene. Each films one ending as a run of
// timed steps: the camera drifts, the look target it always faces is moved
// step by step, actors get their cues, and the last step brings the game-over
// panel. The ending not chosen by VariblesGlobal::BadEndNumber removes its
// camera at once.
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class BadEndCamera : public engine::Behaviour {
public:
    static constexpr int kLastStep = 12;
    engine::Vec3 CamPos{0.f};
    engine::Vec3 LookPos{0.f};
    engine::ObjectRef LookCamera1;
    engine::Ref<engine::AudioSource> Drag;
    std::vector<float> TimerLook;  // one duration per step 0..12
    float TimerMove = 17.5f;
    int StateLook = 0;
    bool StateAddForce = false;
    bool StateDeath = false;
    bool StateDestroy = false;
    void Fields(engine::FieldBinder& f) override {
        f("TimerLook", TimerLook)("TimerMove", TimerMove)("StateLook", StateLook);
    }
    void Lookups(engine::LookupBinder& l) const override;

protected:
    BadEndCamera(std::vector<float> steps) : TimerLook(std::move(steps)) {}
    // False (and the camera removed) when this is not the chosen ending.
    bool Begin(int ending, const char* lookTarget);
    // The current step's time runs down; past it the next step begins.
    void TickStepClock();
    void MoveTarget(const engine::Vec3& velocity);
    void LookAtTarget();
    // Gives the camera a body (and something to land on with) and pushes it.
    void Throw(const engine::Vec3& force);
    void Mute();
};

// The grandmother's ending: a walk past the house, then she strikes.
class chapter1granny1 : public BadEndCamera {
    OLDHOUSE_TYPE(chapter1granny1)
public:
    void Lookups(engine::LookupBinder& l) const override;
    chapter1granny1() : BadEndCamera({3, 3, 3, 3, 4, 1, 1, 1.1f, 0.04f, 1, 1, 1.2f, 1}) {}
    void Start() override;
    void Update() override;
};

// The grandfather's ending: he throws the player down and whistles for the dogs.
class chapter1grandpa1 : public BadEndCamera {
    OLDHOUSE_TYPE(chapter1grandpa1)
public:
    void Lookups(engine::LookupBinder& l) const override;
    bool StateSvist = false;
    chapter1grandpa1() : BadEndCamera({1, 1, 1, 3, 2, 4, 1, 2, 2, 1, 1, 1.2f, 1}) {}
    void Start() override;
    void Update() override;
};

}  // namespace game
