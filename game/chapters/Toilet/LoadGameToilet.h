#pragma once
// The toilet chapter's bootstrap. It sets up the registries itself (the scene
// has no LoadGame0) and plays the slow-motion opening: a second after the
// start the intro camera is let go, falling sideways while game time runs at
// 0.3, and six seconds of that slowed time later (twenty real ones) the HUD
// comes back at full speed. Entered through "continue", both halves of the
// ending run back to back a second in.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class LoadGameToilet : public engine::Behaviour {
    OLDHOUSE_TYPE(LoadGameToilet)
public:
    // Before every other behaviour: the registries must exist by anyone's Awake.
    static constexpr int kExecutionOrder = -10000;
    static constexpr float kStepDelay = 1.f;      // before step 0
    static constexpr float kSlowSeconds = 6.f;    // game time between the steps
    static constexpr float kSlowMotion = 0.3f;
    static constexpr float kCameraPush = 10.f;
    static constexpr float kFadeSeconds = 1.f;    // step 0's fade is quicker than the usual 3 s
    static constexpr const char* kLoading = "E/UI/CanvasLoading";
    static constexpr const char* kFade = "E/UI/CanvasBlackWhite";

    engine::ObjectRef _PromoStart;                  // the intro set
    engine::Ref<engine::Rigidbody> _PromoStartCamera;
    engine::ObjectRef _Loading;                     // the loading screen it made

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void _DestoyPromoStep0();
    void _DestoyPromoStep1();

private:
    engine::Routine Intro();
    void ShowHud(bool shown);
    bool slowed_ = false;  // time runs at kSlowMotion because of this intro
};

}  // namespace game
