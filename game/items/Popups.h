#pragma once
// HUD pieces that show for a while and then remove themselves: the message
// popups, which show VariblesGlobal::infoboxText as it was when they started
// for 5 s of game time (several may be up at once; a newer one is drawn over
// the older ones), and the black panel a chapter fades in from.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class TimedPopup : public engine::Behaviour {
public:
    static constexpr float kLifetime = 5.f;
    engine::Ref<engine::Text> _Text;
    float TimeLeft = kLifetime;
    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;
};

// "UI/infobox": its creator names it "infobox" and puts it under the HUD canvas.
class infoboxText : public TimedPopup {
    OLDHOUSE_TYPE(infoboxText)
};

// "UI/infoboxTextV2": created bare, it puts itself under the published HUD canvas.
class infoboxTextV2 : public TimedPopup {
    OLDHOUSE_TYPE(infoboxTextV2)
public:
    void Start() override;
};

}  // namespace game
