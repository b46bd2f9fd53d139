#pragma once
// Chapter 3's opening, on the son-chapter grandfather: the player, seen
// through the intro camera, looks round the son's yard by the open gate while
// the police car's lights go out; the grandfather shouts, the view whips round
// to him, he kicks, and the camera falls. The title comes up over the fallen
// view, the gate shuts and the chapter starts in the cell.
//
// The intro runs in phases, each a countdown of its own; while a phase runs the
// look point may drift, and entering a phase may do one thing. Skipping
// (the SKIP button sets _SkipPromo) ends it the way its last phases would.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace game {

class Game3Intro : public engine::Behaviour {
    OLDHOUSE_TYPE(Game3Intro)
public:
    static constexpr int kLastPhase = 11;
    static constexpr float kGateSlide = 13.f;  // each gate half, along z
    static constexpr float kKickForce = 500.f;

    // How long phase n lasts; the intro takes their sum up to the last one.
    static float PhaseSeconds(int phase);

    engine::ObjectRef SphereLookIntro, CameraPromo, Zabor1, Zabor2;
    float Timer1 = 1.f;  // what is left of the current phase
    int State1 = 0;      // the current phase
    std::string AnimT2;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void SetAnimate(std::string_view name);
    void TeleporteT(const engine::Vec3& to);

private:
    void Enter(int phase);
    void Drift(float dt);
    void SlideGate(float z);
    void Skip();
    void Finish();
    bool gateOpen_ = false;
};

}  // namespace game
