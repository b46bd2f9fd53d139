#pragma once
// "finalhalloween": the freed grandmother walks up to the skeleton sitting by
// the gate, strikes, and it falls apart; she walks back. The camera rises
// over the yard, and 18 s in the results come up: "WIN!", the way back to the
// menu, the store page.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/results/WinPanels.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class H_SkeletonSit;

class FinishHalloween : public FinishPanel {
    OLDHOUSE_TYPE(FinishHalloween)
public:
    static constexpr float kPanelAfter = 18.f;

    float TimerLeft = 0.f;
    int State = 0;
    engine::ObjectRef _Canvas;
    engine::Ref<engine::Text> _Rate, _MainMenu, FinishText, FinishText2;
    engine::ObjectRef FinishImg;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

private:
    engine::Routine ShowPanel();
};

class HF_FPSmove : public engine::Behaviour {
    OLDHOUSE_TYPE(HF_FPSmove)
public:
    static constexpr float kAfter = 2.f;
    static constexpr float kRise = 5.f;

    void Start() override;

private:
    engine::Routine Rise();
};

class HF_GrandMa : public engine::Behaviour {
    OLDHOUSE_TYPE(HF_GrandMa)
public:
    static constexpr float kReach = 1.5f;
    static constexpr float kBlowAfter = 1.f;
    static constexpr float kBackAfter = 1.3f;

    engine::ObjectRef _GoTo;
    engine::Ref<H_SkeletonSit> _H_SkeletonSit;
    int _State = 0;  // 0 walking up, 1 striking, 2 walking back
    std::string AnimT2;
    engine::Vec3 _DefPos{0.f};

    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;
    void SetAnimate(std::string_view name);

private:
    engine::Routine Strike();
};

}  // namespace game
