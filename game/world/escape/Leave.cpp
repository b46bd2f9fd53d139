/*
 * Takes the player from a chapter to its finale and holds the pumpkin condition for the routes
 * that need it. Leave does not test that condition itself: a route asks PumpkinHuntUnfinished
 * first.
 */
#include "game/world/escape/Leave.h"

#include "game/core/HalloweenGlobal.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/items/ItemBase.h"
#include "game/text/VariblesGlobalText.h"

#include <algorithm>

namespace game::escape {

namespace {
constexpr const char* kCompleteSound = "Sound/SoundComplete";
}

bool PumpkinHuntUnfinished() {
    // In the hunt 14 pumpkins still hold the player back and 15 do not; with the mode at 0 the
    // count is ignored.
    return VariblesGlobal::GameModeHelloween != 0 && HalloweenGlobal::PumkinBreakCol < kPumpkinsToLeave;
}

std::string PumpkinsMissingText() {
    return VariblesGlobalText::Text80 + " " + VariblesGlobalText::Text79 + " " +
           std::to_string(HalloweenGlobal::PumkinBreakCol);
}

void SayPumpkinsMissing(const engine::Behaviour& self) { ShowInfobox(self, PumpkinsMissingText()); }

void DeclarePumpkinsMissing(engine::LookupBinder& l) { DeclareInfobox(l); }

void Leave(engine::Behaviour& self, const Exit& exit) {
    // A player already at level 3 who takes an exit of level 1 stays at 3.
    VariblesGlobal::Level = std::max(VariblesGlobal::Level, exit.level);
    flow::ShowPanelLoad(self, exit.overlayUnder);
    if (exit.completeSound) item::PlaySound(self, kCompleteSound);
    flow::LoadSceneAfter(self, std::string(exit.scene), 0.f);
}

// Needs the same Exit as the later Leave, because overlayUnder and completeSound decide what is
// declared.
void DeclareLeave(engine::LookupBinder& l, const Exit& exit) {
    flow::DeclarePanelLoad(l, exit.overlayUnder);
    if (exit.completeSound) l.Sound(kCompleteSound);
}

}  // namespace game::escape
