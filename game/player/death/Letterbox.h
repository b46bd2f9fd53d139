#pragma once
// The letterbox of a chapter's opening walk ("UI/CanvasBlack"): two black bars
// slide in from the top and the bottom, then the chapter title comes up.
#include "engine/core/Behaviour.h"

namespace game {

class CanvasBlack : public engine::Behaviour {
    OLDHOUSE_TYPE(CanvasBlack)
public:
    static constexpr float kRestHeight = 4.f;  // a bar this close to its place has arrived
    int Parametr = 1;  // 1 slides down (top bar), 2 slides up (bottom bar)
    float Speed = 0.f;
    bool StateChapter = false;
    float TimeChapter = 10.f;  // the title comes by then even if a bar is still moving
    void Fields(engine::FieldBinder& f) override {
        f("Parametr", Parametr)("Speed", Speed)("StateChapter", StateChapter)("TimeChapter", TimeChapter);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

private:
    void ShowChapterTitle();
};

// Goes as soon as the intro was skipped or has finished.
class CanvasBlack2 : public engine::Behaviour {
    OLDHOUSE_TYPE(CanvasBlack2)
public:
    void Update() override;
};

}  // namespace game
