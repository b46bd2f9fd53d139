#pragma once
// The chapter 2 finale ("final2"), in its two endings. By boat, the canoe
// drifts down the river past the bank the camera stands on; over the bridge,
// the player walks across to the police car waiting on the road while a taxi
// goes by. Both end on the same panels, on a clock of their own.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/chapters/final/FinaleKit.h"
#include "game/results/WinPanels.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// The boat ending: the canoe under it goes down to "SphereCanoe". It removes
// itself, with the whole ending under it, unless the chapter was left by boat.
class Game2Canoe : public finale::WalkingShot {
    OLDHOUSE_TYPE(Game2Canoe)
public:
    Game2Canoe();
    void Lookups(engine::LookupBinder& l) const override { DeclareShot(l); }
    void Start() override;
};

// The bridge ending: the walker under it crosses to "SphereWalk"; once the
// camera has swung over to the road it stays on the police car. It removes
// itself unless the chapter was left over the bridge.
class game2WalkFinish : public finale::WalkingShot {
    OLDHOUSE_TYPE(game2WalkFinish)
public:
    game2WalkFinish();
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    void AfterPans(engine::GameObject& look) override;

private:
    engine::ObjectRef copCar_;
};

// A car driving along x at Speed metres per second, for as long as the scene lasts.
class game2FinishTaxi : public engine::Behaviour {
    OLDHOUSE_TYPE(game2FinishTaxi)
public:
    float Speed = 0.f;
    void Fields(engine::FieldBinder& f) override { f("Speed", Speed); }
    void Update() override;
};

// The results of either ending: the title at 18 s, when the endings' sounds
// ("Finish1", "Finish2", whichever is there) begin to die away, and the
// buttons at 28 s.
class Game2FinishPromo : public FinishPanel {
    OLDHOUSE_TYPE(Game2FinishPromo)
public:
    static constexpr float kTitleAt = 18.f;
    static constexpr float kButtonsAt = 28.f;

    engine::ObjectRef Panel1, Panel2;
    engine::Ref<engine::Text> TextRate;
    void Fields(engine::FieldBinder& f) override { f("Panel1", Panel1)("Panel2", Panel2)("TextRate", TextRate); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> sounds_[2];
    float elapsed_ = 0.f;
};

}  // namespace game
