#pragma once
// The engine's headless harness with the game installed into its world, as the
// executable has it. Every game test builds its world through this.
#include "engine/testing/Harness.h"
#include "game/core/Install.h"

namespace gametest {

class GameHarness : public engine::Harness {
public:
    explicit GameHarness(engine::HarnessOptions options = {}) : engine::Harness(std::move(options)) {
        game::Install(world());
    }
};

}  // namespace gametest
