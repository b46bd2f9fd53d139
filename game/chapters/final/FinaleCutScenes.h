#pragma once
// The chapter 1 finale ("final"), in its two endings: by car, the camera on
// the getaway car looks back at the house as the car smashes through the gate
// and then turns to the road; through the exit door, the player walks out of
// the house towards the road, watched by a camera that pans along the yard,
// until a car pulls up. Each ending reaches its trigger and shows its panels.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/chapters/final/FinaleKit.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// The camera riding in the getaway car.
class CameraFinish : public engine::Behaviour {
    OLDHOUSE_TYPE(CameraFinish)
public:
    float Angle = 0.f;   // the yaw it turns towards, degrees
    float Speed = 0.3f;  // the turn's pace
    float Time1 = 3.f;   // seconds before it starts turning
    float Time2 = 1.1f;  // seconds to the crash through the gate
    void Fields(engine::FieldBinder& f) override {
        f("Angle", Angle)("Speed", Speed)("Time1", Time1)("Time2", Time2);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Update() override;

private:
    int turnStage_ = 0;  // 0 looking back, 1 swinging past the road, 2 settled on it
};

// What both endings' triggers share: the arriving car's engine, the panel
// texts, and the engine fading out once the ending has arrived.
class FinaleTrigger : public engine::Behaviour {
public:
    void Update() override;

protected:
    // Finds the engine's source on the named object and writes the panel texts.
    void Prepare(const char* engineObject, const char* winText, const char* menuText,
                 const engine::Ref<engine::Text>& rateText);
    // Called once, the first time what this ending waits for arrives.
    virtual void Arrive() = 0;
    void ArriveOnce();
    bool arrived() const { return arrived_; }

private:
    engine::Ref<engine::AudioSource> engine_;
    bool arrived_ = false;
};

// The car ending: the player in the car reaches the end of the road.
class trigger : public FinaleTrigger {
    OLDHOUSE_TYPE(trigger)
public:
    static constexpr float kPanel2After = 5.f;

    engine::Ref<engine::Text> TextRate;
    void Fields(engine::FieldBinder& f) override { f("TextRate", TextRate); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Arrive() override;

private:
    engine::ObjectRef panel_, panel2_, imageText_;
    float sinceArrival_ = 0.f;
    bool panel2Shown_ = false;
};

// The door ending's walk (the first agent under it walks) and the camera that
// watches it. It removes itself, with the whole ending under it, unless the
// player left through the exit door.
class Game1Finish2 : public finale::WalkingShot {
    OLDHOUSE_TYPE(Game1Finish2)
public:
    Game1Finish2();
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    void PhaseEnded(int next) override;
};

// The door ending's arrival: the car that picks the player up by the road.
// Its panel may be set in the scene, hidden from the start: after the car
// escape this ending is gone before it could hide the panel itself.
class game1trigger2finish : public FinaleTrigger {
    OLDHOUSE_TYPE(game1trigger2finish)
public:
    engine::Ref<engine::Text> TextRate2;
    engine::ObjectRef Panel3;  // none: the active "Panel3", found and hidden at start
    void Fields(engine::FieldBinder& f) override { f("TextRate2", TextRate2)("Panel3", Panel3); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Arrive() override;
};

}  // namespace game
