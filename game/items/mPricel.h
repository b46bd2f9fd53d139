#pragma once
// The crosshair of the HUD: the image it sits on shows Pricel1 normally and
// Pricel2 while the aim ray meets a described object (the hand controller
// switches them). _ButtonHelp is a help button the hand controller keeps hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>

namespace game {

class mPricel : public engine::Behaviour {
    OLDHOUSE_TYPE(mPricel)
public:
    std::string Pricel1;  // sprite paths under content/
    std::string Pricel2;
    engine::ObjectRef _ButtonHelp;
    void Fields(engine::FieldBinder& f) override { f("Pricel1", Pricel1)("Pricel2", Pricel2)("_ButtonHelp", _ButtonHelp); }
};

}  // namespace game
