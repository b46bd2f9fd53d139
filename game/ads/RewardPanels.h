#pragma once
// The small panels that put an ad in front of the player inside a chapter: the
// reward offer, the ghost-mode countdown to an interstitial, a loading panel
// that closes itself, and the skip control of the promo cut-scenes.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace game {

// "UI/PanelRewad": bullets for watching a video, with Watch and Close.
class PanelRewad : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelRewad)
public:
    engine::ObjectRef TextTitle, Text, TextClose, TextWatch;

    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    // Gone at the first press, so the video cannot be asked for twice.
    void _ShowRewad();
    void _CloseClose();

private:
    bool used_ = false;
};

// "UI/PanelADghost": "AD 5" counting down to "AD 0", then an interstitial.
class PanelADghost : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelADghost)
public:
    float TimerLeft = 5.f;
    float TimerLeftTmp = 5.f;  // the whole seconds on show
    engine::ObjectRef TextT;

    void Fields(engine::FieldBinder& f) override;
    void Update() override;
    void _ShowAD();

    // "AD 3": the seconds rounded to the nearest whole, halves to even.
    static std::string Caption(float secondsLeft);

private:
    bool shown_ = false;
};

// A plain loading panel that removes itself after TimerLeft seconds.
class UI_Admob_loading : public engine::Behaviour {
    OLDHOUSE_TYPE(UI_Admob_loading)
public:
    float TimerLeft = 10.f;

    void Fields(engine::FieldBinder& f) override;
    void Update() override;
    void _CloseWindows();
};

// Skips a promo cut-scene by removing its objects, and keeps removing them
// while the skip stands, so parts that switch on later go too.
class PanelPromoSkip : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelPromoSkip)
public:
    std::vector<engine::ObjectRef> _DestroyObjects;

    void Fields(engine::FieldBinder& f) override;
    void Update() override;
    void _ClickSkip();
};

}  // namespace game
