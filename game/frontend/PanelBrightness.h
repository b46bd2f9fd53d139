#pragma once
// The brightness screen a desktop player meets on the first start (and never
// again once answered): three dark symbols on black, drawn with the gamma the
// world will get, and a value to step until the faintest is barely seen.
// "BrightnessCheck" in the main menu opens it ("UI/PanelBrightness") when the
// settings file did not exist yet.
#include "engine/core/Behaviour.h"

namespace game {

class BrightnessCheck : public engine::Behaviour {
    OLDHOUSE_TYPE(BrightnessCheck)
public:
    void Lookups(engine::LookupBinder& l) const override { l.Template("UI/PanelBrightness"); }
    void Start() override;
};

class PanelBrightness : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelBrightness)
public:
    // How dark the three symbols are in the world before the gamma, faintest first.
    static constexpr float kSymbolLevels[3] = {0.02f, 0.05f, 0.12f};

    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

    void BrightnessMinus();
    void BrightnessPlus();
    void Continue();

private:
    void Step(int direction);
    void Show();
};

}  // namespace game
