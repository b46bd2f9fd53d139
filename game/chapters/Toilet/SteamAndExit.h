#pragma once
// The two volumes that end a life or the chapter. Steam (ToiletDeadZone)
// scalds a player who walks in: the fallen death camera with blood, back to
// the spawn point, and the life-lost panel two seconds later. The exit
// (ToiletTriggerWin) plays the win cut-scene and brings up the win window.
#include "engine/core/Behaviour.h"

namespace game {

class ToiletDeadZone : public engine::Behaviour {
    OLDHOUSE_TYPE(ToiletDeadZone)
public:
    static constexpr const char* kKiller = "Steam";
    static constexpr const char* kDeathCamera = "Objects/CameraDead";
    static constexpr const char* kLifeLost = "E/UI/CanvasLifeMinus";
    static constexpr float kBackToNorm = 1.9f;  // then the panel
    static constexpr float kHudBack = 0.1f;     // after the panel
    static constexpr int kBloodSplashes = 25;
    static constexpr float kBloodSeconds = 10.f;

    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine BackToLife();
};

class ToiletTriggerWin : public engine::Behaviour {
    OLDHOUSE_TYPE(ToiletTriggerWin)
public:
    static constexpr const char* kCutScene = "Promo/Scenes/Toilet/PromoWin0";
    static constexpr float kWindowAfter = 17.f;

    int _State = 0;  // 1 once the player reached the exit

    void Fields(engine::FieldBinder& f) override { f("_State", _State); }
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
};

}  // namespace game
