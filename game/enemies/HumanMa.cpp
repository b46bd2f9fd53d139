/*
 * Gives each grandmother her fixed trait table and passes it to GrandmotherBase, which takes it at
 * construction. HumanMa_V3 goes through HumanMa_V2's protected constructor, so it keeps that
 * class's animator field and lookup but brings a table of its own. The Fields overrides add to the
 * base's bindings rather than replace them.
 */
#include "game/enemies/HumanMa.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistration.h"
#include "game/enemies/HumanMaNightmare.h"

namespace game {

namespace {

// Two SMG bullets knock her down; a step sounds every 1.5 m; her hard-mode
// catch shows the first bad end.
constexpr CatcherTraits Catcher(bool clearsDie, bool deathThroughEvent) {
    // badEndNumber counts from 0, so 0 is the first bad end; the grandfather's table has 1 for the
    // second.
    return {.clearsDie = clearsDie,
            .deathThroughEvent = deathThroughEvent,
            .smgHitsToFall = 2,
            .stepDistance = GrandmotherBase::kStepDistance,
            .badEndNumber = 0};
}

// The one table here with classicRoutes on and the one whose catcher clears "die".
constexpr GrandmotherTraits kClassic{.bodyTemplate = "Objects/GrannyDie",
                                     .classicRoutes = true,
                                     .stuckMove = 0.001f,
                                     .idleAfter = 0.f,
                                     .catcher = Catcher(true, false)};
// The later copies stand still "idle" only after a moment, so a short halt
// at a corner keeps the walk.
constexpr GrandmotherTraits kSecond{.bodyTemplate = "Objects/GrannyDieV2",
                                    .classicRoutes = false,
                                    .stuckMove = 0.0001f,
                                    .idleAfter = 0.3f,
                                    .catcher = Catcher(false, true)};
// Apart from its body this differs from kSecond in deathThroughEvent alone: false, as the third
// copy counts the death itself.
constexpr GrandmotherTraits kThird{.bodyTemplate = "Objects/GrannyDieV3",
                                   .classicRoutes = false,
                                   .stuckMove = 0.0001f,
                                   .idleAfter = 0.3f,
                                   .catcher = Catcher(false, false)};
// Shares the classic thresholds (0.001 and no idle delay) but neither the classic routes nor the
// clearing of "die".
constexpr GrandmotherTraits kNightmare{.bodyTemplate = "Objects/GrandMaNightmareDie",
                                       .classicRoutes = false,
                                       .stuckMove = 0.001f,
                                       .idleAfter = 0.f,
                                       .catcher = Catcher(false, false)};

}  // namespace

HumanMa::HumanMa() : GrandmotherBase(kClassic) {}

HumanMa_V2::HumanMa_V2() : GrandmotherBase(kSecond) {}

void HumanMa_V2::Fields(engine::FieldBinder& f) {
    // Leaving this call out would drop the fields the base binds.
    GrandmotherBase::Fields(f);
    f("animator", animator);
}

engine::Animator* HumanMa_V2::AnimatorInUse() const { return animator.Get(); }

HumanMa_V3::HumanMa_V3() : HumanMa_V2(kThird) {}

HumanMaNightmare::HumanMaNightmare() : GrandmotherBase(kNightmare) {}

void HumanMaNightmare::Fields(engine::FieldBinder& f) {
    GrandmotherBase::Fields(f);
    f("CameraGrandMA", CameraGrandMA);
}

OLDHOUSE_REGISTER(HumanMa)
OLDHOUSE_REGISTER(HumanMa_V2)
OLDHOUSE_REGISTER(HumanMa_V3)
OLDHOUSE_REGISTER(HumanMaNightmare)

}  // namespace game
