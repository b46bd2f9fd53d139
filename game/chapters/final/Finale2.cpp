#include "game/chapters/final/Finale2.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lookups.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

#include <iterator>

namespace game {

OLDHOUSE_REGISTER(Game2Canoe)
OLDHOUSE_REGISTER(game2WalkFinish)
OLDHOUSE_REGISTER(game2FinishTaxi)
OLDHOUSE_REGISTER(Game2FinishPromo)
OLDHOUSE_OPERATION(Game2FinishPromo, ButtonMainMenu)
OLDHOUSE_OPERATION(Game2FinishPromo, RateGame)

namespace {

// The boat ending's camera follows the canoe downstream, holds, and swings
// back to the bank it set out from.
constexpr finale::Pan kRiverPans[] = {
    {4.f, {-40.f, 1.f, 0.f}}, {3.f, {0.f, 0.f, 0.f}}, {3.f, {48.f, -2.f, 0.f}}};
// The bridge ending's camera leaves the walker for the road.
constexpr finale::Pan kBridgePans[] = {{2.f, {-30.f, 1.f, 0.f}}};

constexpr const char* kEndingSounds[] = {"Finish1", "Finish2"};

}  // namespace

// ---------------------------------------------------------------- the endings

Game2Canoe::Game2Canoe() : WalkingShot({"SphereCanoe", "CameraCanoe", "CameraLookCanoe", kRiverPans}) {}

void Game2Canoe::Start() { Begin(VariblesGlobal::game2_Final == 0); }

game2WalkFinish::game2WalkFinish() : WalkingShot({"SphereWalk", "CameraWalk", "CameraLookWalk", kBridgePans}) {}

void game2WalkFinish::Start() {
    if (Begin(VariblesGlobal::game2_Final == 1)) copCar_ = Find("CopCar");
}

void game2WalkFinish::AfterPans(engine::GameObject& look) {
    if (engine::GameObject* car = copCar_.Get()) look.transform().SetPosition(car->transform().position());
}

void game2WalkFinish::Lookups(engine::LookupBinder& l) const {
    DeclareShot(l);
    l.Object("CopCar");
}

void game2FinishTaxi::Update() {
    transform().SetPosition(transform().position() + engine::Vec3(Speed * time().deltaTime, 0.f, 0.f));
}

// ---------------------------------------------------------------- Game2FinishPromo

// The texts are written while the panels still show: lookups see active objects only.
void Game2FinishPromo::Start() {
    finale::SetTextOf(Find("TextMain"), VariblesGlobalText::Text31);
    finale::SetTextOf(Find("FinishText"), VariblesGlobalText::Text29);
    if (engine::Text* rate = TextRate.Get()) rate->SetText(VariblesGlobalText::Text30);
    for (const engine::ObjectRef& panel : {Panel1, Panel2})
        if (engine::GameObject* go = panel.Get()) go->SetActive(false);
    for (size_t i = 0; i < std::size(kEndingSounds); ++i) sounds_[i] = finale::FindSound(*this, kEndingSounds[i]);
}

void Game2FinishPromo::Update() {
    const float dt = time().deltaTime;
    const float before = elapsed_;
    elapsed_ += dt;
    if (before < kTitleAt && elapsed_ >= kTitleAt) finale::Show(Panel1);
    if (before < kButtonsAt && elapsed_ >= kButtonsAt) finale::Show(Panel2);
    if (elapsed_ >= kTitleAt)
        for (const auto& sound : sounds_) finale::FadeOut(sound, 1.f, dt);
}

void Game2FinishPromo::Lookups(engine::LookupBinder& l) const {
    FinishPanel::Lookups(l);
    l.Object("TextMain").Object("FinishText");
    // Each ending brings its own sound and takes it along when it goes.
    for (const char* sound : kEndingSounds) l.Optional().Object(sound);
}

}  // namespace game
