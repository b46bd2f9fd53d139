#pragma once
// A wall sign or picture caption in 3D text: Number picks which text of the
// table it shows when the scene starts, so signs follow the language.
#include "engine/core/Behaviour.h"

namespace game {

class Pictures : public engine::Behaviour {
    OLDHOUSE_TYPE(Pictures)
public:
    int Number = 0;
    void Fields(engine::FieldBinder& f) override { f("Number", Number); }
    void Start() override;
};

}  // namespace game
