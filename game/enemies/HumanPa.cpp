#include "game/enemies/HumanPa.h"

#include "engine/core/TypeRegistration.h"
#include "game/enemies/HumanPaNightmare.h"

namespace game {

namespace {

// Three SMG bullets knock him down; a step sounds every 2 m; his hard-mode
// catch shows the second bad end.
constexpr CatcherTraits Catcher(bool clearsDie, bool deathThroughEvent) {
    return {.clearsDie = clearsDie,
            .deathThroughEvent = deathThroughEvent,
            .smgHitsToFall = 3,
            .stepDistance = GrandfatherBase::kStepDistance,
            .badEndNumber = 1};
}

constexpr GrandfatherTraits kClassic{
    .bodyTemplate = "Objects/GrandPADie", .stuckMove = 0.0001f, .catcher = Catcher(true, true)};
constexpr GrandfatherTraits kNightmare{
    .bodyTemplate = "Objects/GrandpaNightmareDie", .stuckMove = 0.001f, .catcher = Catcher(false, false)};

}  // namespace

HumanPa::HumanPa() : GrandfatherBase(kClassic) {}

void HumanPa::Fields(engine::FieldBinder& f) {
    GrandfatherBase::Fields(f);
    f("PA_keycar", PA_keycar)("PA_keyRed", PA_keyRed);
}

void HumanPa::Lookups(engine::LookupBinder& l) const {
    GrandfatherBase::Lookups(l);
    // Where a scene has no such pick-up, his key models only vanish.
    l.Optional().Object("gm_keycar").Optional().Object("gm_KeyRed");
}

void HumanPa::AfterFall() {
    DropKey(PA_keycar, PA_keycar_State, "gm_keycar");
    DropKey(PA_keyRed, PA_keyRed_State, "gm_KeyRed");
}

// The first fall puts the pick-up at his feet; later ones only take the model off.
void HumanPa::DropKey(engine::ObjectRef& model, int& dropped, const char* item) {
    engine::GameObject* carried = model.Get();
    if (!carried) return;
    if (dropped == 0) {
        dropped = 1;
        if (engine::GameObject* pickup = Find(item))
            pickup->transform().SetPosition(transform().position() + engine::Vec3(0.f, 0.1f, 0.f));
    }
    DeactivateAndDestroy(carried);
}

HumanPaNightmare::HumanPaNightmare() : GrandfatherBase(kNightmare) {}

void HumanPaNightmare::Fields(engine::FieldBinder& f) {
    GrandfatherBase::Fields(f);
    f("CameraGrandPA", CameraGrandPA);
}

OLDHOUSE_REGISTER(HumanPa)
OLDHOUSE_REGISTER(HumanPaNightmare)

}  // namespace game
