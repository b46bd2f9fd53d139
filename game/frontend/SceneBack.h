#pragma once
// The Back button of the choice screens: goes straight to the screen before
// (a scene name, set per screen), with no loading overlay or ad, because the
// player is only retracing a step.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class SceneBack : public engine::Behaviour {
    OLDHOUSE_TYPE(SceneBack)
public:
    std::string scene = "main";
    void Fields(engine::FieldBinder& f) override { f("scene", scene); }
    void Back();
};

}  // namespace game
