#pragma once
// The first scene, "Policy": fills the text tables, settles advertising consent
// by the device's language, then goes on to the main menu. Russian-language
// devices get the game's own policy panel (ads are allowed either way; the
// answer only stops the panel from asking again); every other device goes
// through the consent library on the panel that carries a ConsertController.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class ControllerPolicy : public engine::Behaviour {
    OLDHOUSE_TYPE(ControllerPolicy)
public:
    engine::ObjectRef _PanelAndroidNotRu;  // carries the consent controller
    engine::ObjectRef _PanelAdnroid;       // the game's own panel: Yes, No, policy link
    engine::ObjectRef _PanelWebGL;
    engine::ObjectRef _PanelWebGLButton;
    engine::ObjectRef _AppTrackingTransparency;

    static constexpr const char* kClickSound = "E/Sounds/UI/click";
    static constexpr float kLoadDelay = 1.f;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

    void _Yes();
    void _No();
    void _Link();
    void _WebGlPlay();

private:
    void Answer(int value);
    void StartGame();

    bool starting_ = false;  // one scene change, however many buttons are pressed
};

// The menu button that takes the player back through "Policy" to answer again.
class PolicyButton : public engine::Behaviour {
    OLDHOUSE_TYPE(PolicyButton)
public:
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void _Click();
};

// The tracking-permission request on the "Policy" scene's panel. Some phones ask
// the player before an app may track them; the desktop has no such permission,
// so the behaviour exists (scenes carry it by name) and does nothing.
class AppTrackingTransparencyExample : public engine::Behaviour {
    OLDHOUSE_TYPE(AppTrackingTransparencyExample)
};

}  // namespace game
