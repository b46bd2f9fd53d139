#pragma once
// Full-screen fades and fading splashes. Each one only changes the alpha of its
// own object's image; colour and picture come from the template, so the same
// behaviour serves a black fade, a white flash or a red splash.
#include "engine/core/Behaviour.h"

namespace game {

// What every fade shares: the Alpha field and writing it to the image.
class ImageFade : public engine::Behaviour {
public:
    float Alpha = 1.f;
    void Fields(engine::FieldBinder& f) override { f("Alpha", Alpha); }

protected:
    explicit ImageFade(float alpha) : Alpha(alpha) {}
    // Writes Alpha (clamped to 0..1) into the image; nothing without one.
    void ApplyAlpha();
    // Switches the object off now and frees it a second later: the fade is
    // over but its (clear) object lingers as the templates always did.
    void RetireLater();
};

// A blood splash that fades away over 3 s and then removes itself.
class BloodBlackWhite : public ImageFade {
    OLDHOUSE_TYPE(BloodBlackWhite)
public:
    static constexpr float kSeconds = 3.f;
    BloodBlackWhite() : ImageFade(1.f) {}
    void Update() override;
};

// Clears from opaque over _Time seconds. With a _parent the whole parent goes
// at the end (the fade sits inside a canvas of its own); without one only its
// own object, a second later.
class PanelBlackWhite : public ImageFade {
    OLDHOUSE_TYPE(PanelBlackWhite)
public:
    engine::ObjectRef _parent;
    float _Time = 3.f;
    PanelBlackWhite() : ImageFade(1.f) {}
    void Fields(engine::FieldBinder& f) override {
        ImageFade::Fields(f);
        f("_parent", _parent)("_Time", _Time);
    }
    void Start() override { ApplyAlpha(); }
    void Update() override;
};

// Sits on the root of a template that holds a PanelBlackWhite, so callers can
// reach the fade (and shorten it) without knowing the template's layout.
class PanelBlackWhiteParent : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelBlackWhiteParent)
public:
    engine::Ref<PanelBlackWhite> _PanelBlackWhite;
    void Fields(engine::FieldBinder& f) override { f("_PanelBlackWhite", _PanelBlackWhite); }
};

// Darkens to opaque over 3 s, holds for TimerLeft, then goes; with
// _DontDestroy it stays opaque for good (an ending that cuts to black).
class PanelWhiteBlack : public ImageFade {
    OLDHOUSE_TYPE(PanelWhiteBlack)
public:
    static constexpr float kSeconds = 3.f;
    float TimerLeft = 1.f;
    bool _DontDestroy = false;
    PanelWhiteBlack() : ImageFade(0.f) {}
    void Fields(engine::FieldBinder& f) override {
        ImageFade::Fields(f);
        f("TimerLeft", TimerLeft)("_DontDestroy", _DontDestroy);
    }
    void Update() override;
};

// A one-second flash in and one-second fade out ("UI/WhiteBlackWhite").
class PanelWhiteBlackWhite : public ImageFade {
    OLDHOUSE_TYPE(PanelWhiteBlackWhite)
public:
    int _State = 0;  // 0 rising, 1 falling, 2 done
    PanelWhiteBlackWhite() : ImageFade(0.f) {}
    void Fields(engine::FieldBinder& f) override {
        ImageFade::Fields(f);
        f("_State", _State);
    }
    void Start() override;
    void Update() override;
};

}  // namespace game
