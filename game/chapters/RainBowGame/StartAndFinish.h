#pragma once
// The scenes around the rainbow level: the ten-second opening with its four
// lines of dialogue ("RainBowStart"), and the results ("RainBowFinish"), whose
// panel comes up after ten seconds with the way back to the menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/results/WinPanels.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace game {

class RainBowStart_Start : public engine::Behaviour {
    OLDHOUSE_TYPE(RainBowStart_Start)
public:
    // The opening's moments, seconds after the scene starts.
    static constexpr float kFirst = 1.f;
    static constexpr float kSecond = 4.f;
    static constexpr float kFourth = 4.5f;
    static constexpr float kThird = 4.8f;
    static constexpr float kLoadGame = 10.f;

    engine::Ref<engine::Canvas> _Canvas;
    engine::ObjectRef _Dialog1, _Dialog2, _Dialog3, _Dialog4;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

private:
    engine::Routine Timeline();
};

class RainbowFinish_Controller : public engine::Behaviour {
    OLDHOUSE_TYPE(RainbowFinish_Controller)
public:
    static constexpr float kPanelAfter = 10.f;

    engine::Ref<engine::Canvas> _Canvas;
    engine::ObjectRef _PanelFinish;

    void Fields(engine::FieldBinder& f) override { f("_Canvas", _Canvas)("_PanelFinish", _PanelFinish); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
};

// The results panel: "WIN!", "RATE IT!" and "MAIN MENU".
class RainbowFinish_Finish : public FinishPanel {
    OLDHOUSE_TYPE(RainbowFinish_Finish)
public:
    engine::Ref<engine::Text> _TextRate, _TextMain, _FinishText;

    void Fields(engine::FieldBinder& f) override {
        f("_TextRate", _TextRate)("_TextMain", _TextMain)("_FinishText", _FinishText);
    }
    void Start() override;
};

}  // namespace game
