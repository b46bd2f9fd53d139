#pragma once
// The cameras of the bot chapters' short cut-scenes: the opening one, and the
// bad-end and win shots played over the level. Their steps are animation
// events on the camera's clip; only the fade, the event and the windows are
// code. The end cameras see the staged shot alone: the player's body and held
// item (layer "FPS") and the live enemies (layer "Enemy") are left out, and
// the player's ears go quiet so the shot's own listener is the one heard.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace game {

// What every promo camera can do: fade through black and white.
class PromoCameraBase : public engine::Behaviour {
public:
    static constexpr const char* kBlackWhite = "E/UI/CanvasBlackWhite";
    void Lookups(engine::LookupBinder& l) const override;
    void _ShowBlackWhite();
};

class PromoStartCamera : public PromoCameraBase {
    OLDHOUSE_TYPE(PromoStartCamera)
public:
    // "PromoEnd": the chapter hands the controls back.
    void TriggerEventPromoEnd();
};

// The end shots' common start: its own view and ears.
class PromoEndCamera : public PromoCameraBase {
public:
    static constexpr const char* fpsLayerName = "FPS";
    static constexpr const char* enemyLayerName = "Enemy";
    void Start() override;
};

class PromoBadCamera : public PromoEndCamera {
    OLDHOUSE_TYPE(PromoBadCamera)
public:
    static constexpr const char* kWindow = "E/UI/CanvasBadWindows";
    std::vector<engine::ObjectRef> _DestroyObjects;  // hidden when the window opens
    void Fields(engine::FieldBinder& f) override { f("_DestroyObjects", _DestroyObjects); }
    void Lookups(engine::LookupBinder& l) const override;
    void _ShowBadWindows();
};

class PromoWinCamera : public PromoEndCamera {
    OLDHOUSE_TYPE(PromoWinCamera)
public:
    static constexpr const char* kWindow = "E/UI/CanvasWinWindows";
    void Lookups(engine::LookupBinder& l) const override;
    void _ShowWinWindows();
};

}  // namespace game
