#pragma once
// Blood on the screen: splashes scattered along the edges (CanvasBlood), a
// death camera's splashes arriving one by one (KillsAddBlood) and the short
// full-screen blood panel of the traps (PanelBlood).
#include "engine/core/Behaviour.h"

#include <array>
#include <string>

namespace engine {
class RectTransform;
}

namespace game {

class CanvasBlood : public engine::Behaviour {
    OLDHOUSE_TYPE(CanvasBlood)
public:
    static constexpr const char* kItem = "E/UI/CanvasBloodItem";
    engine::Ref<engine::RectTransform> _Canvas;  // receives the splashes
    int itemCount = 6;
    void Fields(engine::FieldBinder& f) override { f("_Canvas", _Canvas)("itemCount", itemCount); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    // One splash on a random edge, turned and sized at random; with _timeAlpha
    // it fades away over 3 s. Returns it (null when it cannot be made).
    engine::GameObject* _AddBlood(bool _timeAlpha);
};

class KillsAddBlood : public engine::Behaviour {
    OLDHOUSE_TYPE(KillsAddBlood)
public:
    static constexpr const char* kCanvas = "E/UI/CanvasBlood";
    float _startTime = 0.f;
    float _endTime = 0.f;
    int _Count = 0;
    engine::Ref<CanvasBlood> canvasBlood;
    void Fields(engine::FieldBinder& f) override {
        f("_startTime", _startTime)("_endTime", _endTime)("_Count", _Count);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    // The splashes go with the camera; routines still waiting die with it.
    void OnDestroy() override;

private:
    engine::Routine SplashAfter(double seconds);
};

class PanelBlood : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelBlood)
public:
    std::string _Image1, _Image2, _Image3;  // splash pictures
    std::array<engine::ObjectRef, 7> _Blood;  // _Blood1 .. _Blood7
    float _TimeLeft = 2.f;
    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace game
