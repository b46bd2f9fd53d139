#pragma once
// "NightmareStart": a dark screen with one line of text, then, after a few
// seconds, the chapter the Nightmare picker stored in VariblesGlobal::LoadScene.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace game {

class NightmareStart : public engine::Behaviour {
    OLDHOUSE_TYPE(NightmareStart)
public:
    static constexpr float kLoadAfter = 0.1f;  // behind the loading overlay

    engine::Ref<engine::Canvas> _Canvas;
    float _TimerStart = 6.f;  // seconds before the chapter loads

    void Fields(engine::FieldBinder& f) override { f("_Canvas", _Canvas)("_TimerStart", _TimerStart); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

private:
    std::string ChapterToLoad() const;
    bool leaving_ = false;
};

}  // namespace game
