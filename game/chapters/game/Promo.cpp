/*
 * Runs chapter 1's opening walk and three small scene helpers that do not call one another.
 * PromoStart sends an agent to the bench and measures its own distance to the same point on each
 * update, while a growing clock moves State through two spoken lines. Arrival raises the shared
 * _SkipPromo flag, clears the blood overlay value and removes the object. The helpers start one
 * timed coroutine per clip, turn a key press into a button click, and move an object at constant
 * speed.
 */
#include "game/chapters/game/Promo.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(PromoStart)
OLDHOUSE_REGISTER(PromoAllAnimation)
OLDHOUSE_REGISTER(PromoMovement)
OLDHOUSE_REGISTER(SkipKey)

// ---------------------------------------------------------------- PromoStart

void PromoStart::Fields(engine::FieldBinder& f) {
    f("agent", agent)("toPos", toPos)("mCanvasBlack", mCanvasBlack)("TimerLeft", TimerLeft)("State", State);
}

void PromoStart::Start() {
    if (!agent) agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (const engine::GameObject* bench = Find("benchCushion782q1")) {
        // If the bench is not found, toPos keeps its field value and Update measures arrival
        // against that point.
        toPos = bench->transform().position();
        if (engine::NavMeshAgent* a = agent.Get()) a->SetDestination(toPos);
    }
    // The player was knocked out: the blood overlay stays until they are put down.
    VariblesGlobal::tCanvasBlood = 1;
    mCanvasBlack = Instantiate("UI/CanvasBlack", VariblesGlobal::_Canvas.Get());
    if (engine::GameObject* bars = mCanvasBlack.Get()) bars->SetName("CanvasBlack");
}

void PromoStart::Update() {
    // Arrival is tested before the clock, so a line that falls due on the arriving frame is not
    // spoken. A distance of exactly 3 already counts.
    if (engine::Distance(transform().position(), toPos) <= kArrivedWithin) {
        VariblesGlobal::_SkipPromo = 1;
        VariblesGlobal::tCanvasBlood = 0;
        DeactivateAndDestroy(&gameObject());
        return;
    }
    TimerLeft += time().deltaTime;
    // State lets each line through once. The second test is a separate if, so one long frame can
    // say both: 0.5 s plus a 6 s delta gives 6.5, past 1 and past 6.
    if (State == 0 && TimerLeft >= kGrannySays) {
        State = 1;
        ShowInfobox(*this, VariblesGlobalText::Text84, PopupParent::PublishedCanvas);
    }
    if (State == 1 && TimerLeft >= kGrandpaSays) {
        State = 2;
        ShowInfobox(*this, VariblesGlobalText::Text85, PopupParent::PublishedCanvas);
    }
}

void PromoStart::Lookups(engine::LookupBinder& l) const {
    l.Object("benchCushion782q1").Template("UI/CanvasBlack");
    DeclareInfobox(l, PopupParent::PublishedCanvas);
}

// ---------------------------------------------------------------- PromoAllAnimation

namespace {

// The name is taken by value so the coroutine owns its copy across the wait. The component is held
// by reference and must still be alive when the wait ends.
engine::Routine PlayAfter(PromoAllAnimation& self, float seconds, std::string name) {
    co_await engine::WaitForSeconds(seconds);
    self.PlayAnimation(name);
}

}  // namespace

void PromoAllAnimation::Fields(engine::FieldBinder& f) {
    f("nameAnim", nameAnim)("startAnim", startAnim)("animator", animator);
}

std::optional<std::string> PromoAllAnimation::Validate() const {
    // The two lists are paired by index, so 3 clips with 2 times is reported as an error.
    if (nameAnim.size() == startAnim.size()) return std::nullopt;
    return "fields \"nameAnim\" and \"startAnim\": expected one start time per clip, got " +
           std::to_string(nameAnim.size()) + " clips and " + std::to_string(startAnim.size()) + " times";
}

void PromoAllAnimation::Start() {
    if (!animator) animator = gameObject().GetComponent<engine::AnimationPlayer>();
    // All the waits begin here together, so times count from Start and not from the previous clip:
    // 0, 2 and 5 play at those seconds. Stopping at the shorter list keeps both indexes in range.
    for (size_t i = 0; i < nameAnim.size() && i < startAnim.size(); ++i)
        StartCoroutine(PlayAfter(*this, startAnim[i], nameAnim[i]));
}

void PromoAllAnimation::PlayAnimation(const std::string& name) {
    if (engine::AnimationPlayer* player = animator.Get()) player->Play(name);
}

// ---------------------------------------------------------------- SkipKey

void SkipKey::Update() {
    const auto* input = world().system<engine::Input>();
    if (!input || !input->GetKeyDown(key)) return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->Click();
}

// ---------------------------------------------------------------- PromoMovement

void PromoMovement::Update() {
    const engine::Vec3 at = transform().position();
    const float step = speed * time().deltaTime;
    const float left = engine::Distance(at, target);
    // Landing when the rest fits in one step prevents overshoot and, for a speed of zero or more,
    // keeps a zero distance out of the division below.
    if (left <= step) {
        transform().SetPosition(target);
        return;
    }
    // The offset is scaled to the step: speed 5 over 0.02 s is 0.1 m, so with 0.5 m left it covers
    // a fifth of the way.
    transform().SetPosition(at + (target - at) * (step / left));
}

}  // namespace game
