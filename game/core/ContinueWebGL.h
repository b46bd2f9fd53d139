#pragma once
// The "continue" button: re-enters the game scene with the continue flag set,
// behind the loading overlay.
#include "engine/core/Behaviour.h"

namespace game {

class ContinueWebGL : public engine::Behaviour {
    OLDHOUSE_TYPE(ContinueWebGL)
public:
    void Lookups(engine::LookupBinder& l) const override;
    void ClickContinue();

private:
    engine::Routine _LoadGame();
};

}  // namespace game
