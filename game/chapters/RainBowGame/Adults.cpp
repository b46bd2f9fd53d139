#include "game/chapters/RainBowGame/Adults.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/chapters/RainBowGame/Figure.h"
#include "game/enemies/GrandparentBody.h"

namespace game {

OLDHOUSE_REGISTER(RainBowGame_MA)
OLDHOUSE_REGISTER(RainBowGame_PA)

namespace {

// As the classic pair: she falls to the second SMG bullet, he to the third;
// each counts the death itself, so no event registry is needed for it.
constexpr GrandmotherTraits kGrandmother{
    .bodyTemplate = "Objects/GrannyDie",
    .classicRoutes = true,
    .stuckMove = 0.001f,
    .idleAfter = 0.f,
    .catcher = {.clearsDie = true, .deathThroughEvent = false, .smgHitsToFall = 2,
                .stepDistance = GrandmotherBase::kStepDistance, .badEndNumber = 0}};
constexpr GrandfatherTraits kGrandfather{
    .bodyTemplate = "Objects/GrandPADie",
    .stuckMove = 0.0001f,
    .catcher = {.clearsDie = true, .deathThroughEvent = false, .smgHitsToFall = 3,
                .stepDistance = GrandfatherBase::kStepDistance, .badEndNumber = 1}};

}  // namespace

// ---------------------------------------------------------------- lying down

void LyingAdult::Knocked(float seconds) {
    if (!lying_) timeLeft_ = seconds;
}

bool LyingAdult::Lie(GrandparentBase& adult, const char* bodyTemplate, float deltaTime) {
    if (!lying_) {
        lying_ = true;
        adult.TeleporteT(adult.transform().position());
        rainbow::ShowFigure(adult.transform(), false);
        body_ = adult.Instantiate(bodyTemplate, adult.transform().position(), adult.transform().rotation());
        // The body only lies here; the adult stands up from it, not a classic one.
        if (engine::GameObject* body = body_.Get())
            if (auto* rising = body->GetComponent<RisingBody>()) rising->SetEnabled(false);
        return false;
    }
    timeLeft_ -= deltaTime;
    if (timeLeft_ > 0.f) return false;
    lying_ = false;
    if (engine::GameObject* body = body_.Get()) adult.DeactivateAndDestroy(body);
    body_ = nullptr;
    rainbow::ShowFigure(adult.transform(), true);
    return true;
}

// ---------------------------------------------------------------- the grandmother

RainBowGame_MA::RainBowGame_MA() : GrandmotherBase(kGrandmother) {}

void RainBowGame_MA::KnockedDown(bool bySmg) { lying_.Knocked(bySmg ? kDownTimeSmg : kDownTime); }

void RainBowGame_MA::Fall() {
    if (!lying_.Lie(*this, kGrandmother.bodyTemplate, time().deltaTime)) return;
    State = 0;
    GeneratePosition();
}

// ---------------------------------------------------------------- the grandfather

RainBowGame_PA::RainBowGame_PA() : GrandfatherBase(kGrandfather) {}

void RainBowGame_PA::KnockedDown(bool bySmg) { lying_.Knocked(bySmg ? kDownTimeSmg : kDownTime); }

void RainBowGame_PA::Fall() {
    if (!lying_.Lie(*this, kGrandfather.bodyTemplate, time().deltaTime)) return;
    GoDefault();
}

}  // namespace game
