#pragma once
// Sends the navigation agent on its own object to PointGo's position when the
// scene starts (walkers in cut-scenes and chapter intros).
#include "engine/core/Behaviour.h"

namespace game {

class GoTo : public engine::Behaviour {
    OLDHOUSE_TYPE(GoTo)
public:
    engine::ObjectRef PointGo;
    void Fields(engine::FieldBinder& f) override { f("PointGo", PointGo); }
    void Start() override;
};

}  // namespace game
