#pragma once
// Scene behaviours that act once after a delay: remove their own object, or
// switch another object on or off.
#include "engine/core/Behaviour.h"

namespace game {

// Counts a timer down by the frame time and removes its object at 0 or below.
// Destroy and DestroyObjectM differ only in the name and default of the timer.
class RemoveWhenTimerRunsOut : public engine::Behaviour {
public:
    void Update() override;

protected:
    virtual float& RemovalTimer() = 0;
};

class Destroy : public RemoveWhenTimerRunsOut {
    OLDHOUSE_TYPE(Destroy)
public:
    float DestroyTimer = 0.f;
    void Fields(engine::FieldBinder& f) override { f("DestroyTimer", DestroyTimer); }

protected:
    float& RemovalTimer() override { return DestroyTimer; }
};

class DestroyObjectM : public RemoveWhenTimerRunsOut {
    OLDHOUSE_TYPE(DestroyObjectM)
public:
    float Time = 5.f;
    void Fields(engine::FieldBinder& f) override { f("Time", Time); }

protected:
    float& RemovalTimer() override { return Time; }
};

// When the scene starts, waits time_ seconds of game time (so a paused game
// keeps waiting), then sets Obj active or inactive. ActivateObject and
// DeactivateObject differ only in which.
class SetActiveAfterDelay : public engine::Behaviour {
public:
    engine::ObjectRef Obj;
    float time_ = 0.f;
    void Fields(engine::FieldBinder& f) override { f("Obj", Obj)("time_", time_); }
    void Start() override;

protected:
    explicit SetActiveAfterDelay(bool active) : active_(active) {}

private:
    engine::Routine SetLater();
    bool active_;
};

class ActivateObject : public SetActiveAfterDelay {
    OLDHOUSE_TYPE(ActivateObject)
public:
    ActivateObject() : SetActiveAfterDelay(true) {}
};

class DeactivateObject : public SetActiveAfterDelay {
    OLDHOUSE_TYPE(DeactivateObject)
public:
    DeactivateObject() : SetActiveAfterDelay(false) {}
};

}  // namespace game
