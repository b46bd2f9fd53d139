#pragma once
// The two companion boys, one blue and one green. Each walks from one light of
// its colour to the next (the objects tagged "SpawnWheel" for the blue boy,
// "SpawnScrewdriver" for the green one), takes it for the control panel, and
// with none left waits at "FinishBoyPoint". Whenever the grandmother or the
// grandfather comes within 30 m, or a trap ball catches him, he stops, ducks
// under a box and stays hidden a while.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class NavMeshAgent;
class Animator;
}  // namespace engine

namespace game {

class RainBowGame_Boy : public engine::Behaviour {
    OLDHOUSE_TYPE(RainBowGame_Boy)
public:
    static constexpr float kSetUpDelay = 2.f;
    static constexpr float kAdultNear = 30.f;   // an adult this close sends him under his box
    static constexpr float kHideTime = 2.f;     // and he stays there this long after
    static constexpr float kTakeReach = 3.f;    // a light this close is his
    static constexpr float kFinishReach = 2.f;  // at the finish he stands idle

    std::string _Color;                          // "blue" or "green", set in the scene
    float _TimeStay = 0.f;                       // seconds of hiding left
    std::vector<engine::ObjectRef> _Grands;      // the adults he keeps an eye on
    std::vector<engine::ObjectRef> _Diods;       // the lights still to take, in order
    engine::ObjectRef _FinishBoyPoint;
    engine::ObjectRef _BoxHideBoy;               // his box while he hides
    bool _BoyPause = true;                       // true until he is set up
    int _GrandSelectIndex = 0;                   // the adult looked at this frame
    std::string AnimT2;

    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void SetUp();
    void SetAnimate(std::string_view name);
    // The tag of the lights his colour collects.
    static const char* TargetTag(std::string_view colour);

private:
    void WatchAdults();
    void Hide();
    void Walk();
    void GoTo(const engine::Vec3& at);

    engine::NavMeshAgent* agent_ = nullptr;
    engine::Animator* animator_ = nullptr;
    bool hidden_ = false;  // his figure is off under the box
};

}  // namespace game
