#include "game/chapters/game2/BridgeTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/CharacterController.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemBase.h"
#include "game/world/escape/Leave.h"

namespace game {

OLDHOUSE_REGISTER(Game2FinishMost)
OLDHOUSE_REGISTER(game2MostDeathTtrigger)
OLDHOUSE_OPERATION(Game2FinishMost, SoundComplete)

namespace {
// On foot: the overlay under "Canvas"; the fanfare is the volume's own SoundComplete.
const escape::Exit kOverTheBridge{.level = 2, .scene = "final2", .overlayUnder = PopupParent::CanvasByName};
constexpr const char* kCompleteSound = "Sound/SoundComplete";
}  // namespace

// ---------------------------------------------------------------- the far end of the bridge

// Re-armed at the start, so a player already standing in it counts.
Game2FinishMost::Game2FinishMost() : HelpVolume({.hideMesh = true, .rearm = true, .stays = true}) {}

void Game2FinishMost::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Sound(kCompleteSound);
    escape::DeclarePumpkinsMissing(l);
    escape::DeclareLeave(l, kOverTheBridge);
}

void Game2FinishMost::Start() {
    HelpVolume::Start();
    Player = Find("FPSController");
}

void Game2FinishMost::Enter() {
    if (leaving_) return;
    if (escape::PumpkinHuntUnfinished()) return escape::SayPumpkinsMissing(*this);
    leaving_ = true;
    VariblesGlobal::Achievement2 = 1;
    VariblesGlobal::game2_Final = 1;
    escape::Leave(*this, kOverTheBridge);
    SoundComplete();
}

void Game2FinishMost::SoundComplete() { item::PlaySound(*this, kCompleteSound); }

// ---------------------------------------------------------------- the river under it

game2MostDeathTtrigger::game2MostDeathTtrigger() : HelpVolume({.hideMesh = true, .stays = true}) {}

void game2MostDeathTtrigger::Lookups(engine::LookupBinder& l) const { l.Object("FPSController").Object("SpawnPoint"); }

void game2MostDeathTtrigger::Start() {
    HelpVolume::Start();
    Player = Find("FPSController");
}

void game2MostDeathTtrigger::Enter() {
    engine::GameObject* body = Player.Get();
    const engine::GameObject* spawn = Find("SpawnPoint");
    if (!body || !spawn) return;
    // The character collider off during the move, so the river bed cannot hold the body back.
    auto* character = body->GetComponent<engine::CharacterController>();
    if (character) character->SetEnabled(false);
    body->transform().SetPosition(spawn->transform().position());
    if (character) character->SetEnabled(true);
}

}  // namespace game
