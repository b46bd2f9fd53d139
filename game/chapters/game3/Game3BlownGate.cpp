/*
 * The gate's event leads either to a message about missing pumpkins or to the exit. The same exit
 * row serves Lookups and Leave, so what is declared matches what is used.
 */
#include "game/chapters/game3/Game3BlownGate.h"

#include "engine/core/TypeRegistration.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/world/escape/Leave.h"

namespace game {

namespace {
// No fanfare: the explosion is the finale's.
const escape::Exit kThroughTheGate{.level = 3, .scene = "final3"};
}

void Game3BlownGate::Lookups(engine::LookupBinder& l) const {
    escape::DeclarePumpkinsMissing(l);
    escape::DeclareLeave(l, kThroughTheGate);
}

void Game3BlownGate::Start() {
    EventManager::Subscribe(GameEvents::BlowUpGate, EventAction::Of<&Game3BlownGate::BlowUpGate>(this));
}

// Names the same method and object as Start, so the event holds no handler for a destroyed gate.
void Game3BlownGate::OnDestroy() {
    EventManager::Unsubscribe(GameEvents::BlowUpGate, EventAction::Of<&Game3BlownGate::BlowUpGate>(this));
}

void Game3BlownGate::BlowUpGate() {
    // Checked before the achievement is set, so an unfinished hunt earns nothing.
    if (escape::PumpkinHuntUnfinished()) return escape::SayPumpkinsMissing(*this);
    VariblesGlobal::Achievement8 = 1;
    escape::Leave(*this, kThroughTheGate);
}

OLDHOUSE_REGISTER(Game3BlownGate)

}  // namespace game
