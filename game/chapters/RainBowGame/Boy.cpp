/*
 * Drives a companion boy as a two-state machine with _TimeStay as the switch: above zero he hides,
 * otherwise he walks. Each frame first checks one adult, which may refill the timer, and then runs
 * the one state or the other. The trap ball sends him into hiding just by writing _TimeStay.
 * Nothing runs until the delayed SetUp has filled the lists and cleared _BoyPause. Lights he takes
 * are reported to the control panel's shared instance.
 */
#include "game/chapters/RainBowGame/Boy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/chapters/RainBowGame/Figure.h"
#include "game/chapters/RainBowGame/Lights.h"

#include <glm/geometric.hpp>

namespace game {

OLDHOUSE_REGISTER(RainBowGame_Boy)

namespace {

constexpr const char* kBox = "RainBowGame/BoxHideBoy";
constexpr const char* kFinish = "FinishBoyPoint";

engine::Routine SetUpLater(RainBowGame_Boy& boy) {
    co_await engine::WaitForSeconds(RainBowGame_Boy::kSetUpDelay);
    boy.SetUp();
}

// A light counts as gone when it was destroyed and also when it, or a parent, was merely switched
// off.
bool Present(const engine::ObjectRef& ref) {
    const engine::GameObject* object = ref.Get();
    return object && object->activeInHierarchy();
}

}  // namespace

// Null for any other colour; Validate reports that as an error, and SetUp then leaves the list of
// lights empty.
const char* RainBowGame_Boy::TargetTag(std::string_view colour) {
    return colour == "blue" ? "SpawnWheel" : colour == "green" ? "SpawnScrewdriver" : nullptr;
}

void RainBowGame_Boy::Fields(engine::FieldBinder& f) {
    f("_Color", _Color)("_TimeStay", _TimeStay)("_BoyPause", _BoyPause);
}

std::optional<std::string> RainBowGame_Boy::Validate() const {
    if (!TargetTag(_Color)) return "field \"_Color\": expected \"blue\" or \"green\", got \"" + _Color + "\"";
    return std::nullopt;
}

void RainBowGame_Boy::Lookups(engine::LookupBinder& l) const {
    l.Object("GrandPA").Object("GrandMA").Object(kFinish).Template(kBox);
    if (const char* tag = TargetTag(_Color)) l.Tag(tag);
}

void RainBowGame_Boy::Start() { StartCoroutine(SetUpLater(*this)); }

void RainBowGame_Boy::SetUp() {
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
    animator_ = gameObject().GetComponent<engine::Animator>();
    _Grands.clear();
    for (const char* adult : {"GrandPA", "GrandMA"}) _Grands.emplace_back(Find(adult));
    _Diods.clear();
    // The list is made once, here: a light that appears under this tag later is not on it.
    if (const char* tag = TargetTag(_Color))
        for (engine::GameObject* light : FindGameObjectsWithTag(tag)) _Diods.emplace_back(light);
    _FinishBoyPoint = Find(kFinish);
    _BoyPause = false;
}

void RainBowGame_Boy::Update() {
    if (_BoyPause) return;
    WatchAdults();
    if (_TimeStay > 0.f)
        Hide();
    else
        Walk();
}

// One adult a frame, the two in turn: enough for someone who walks.
void RainBowGame_Boy::WatchAdults() {
    // Also keeps the modulo below from dividing by zero.
    if (_Grands.empty()) return;
    _GrandSelectIndex = (_GrandSelectIndex + 1) % static_cast<int>(_Grands.size());
    const engine::GameObject* adult = _Grands[static_cast<size_t>(_GrandSelectIndex)].Get();
    // Every sighting sets the timer back to the full 2 s, so he comes out 2 s after the last one,
    // not 2 s after the first.
    if (adult && glm::distance(adult->transform().position(), transform().position()) <= kAdultNear)
        _TimeStay = kHideTime;
}

void RainBowGame_Boy::Hide() {
    _TimeStay -= time().deltaTime;
    // His own position as the destination makes the agent stop where he is.
    GoTo(transform().position());
    if (!hidden_) rainbow::ShowFigure(transform(), false);
    hidden_ = true;
    if (!_BoxHideBoy.Get()) _BoxHideBoy = Instantiate(kBox, transform().position(), transform().rotation());
}

void RainBowGame_Boy::Walk() {
    if (hidden_) rainbow::ShowFigure(transform(), true);
    hidden_ = false;
    SetAnimate("walk");
    if (engine::GameObject* box = _BoxHideBoy.Get()) DeactivateAndDestroy(box);
    _BoxHideBoy = nullptr;
    const engine::Vec3 me = transform().position();
    if (_Diods.empty()) {
        if (const engine::GameObject* finish = _FinishBoyPoint.Get()) {
            GoTo(finish->transform().position());
            if (glm::distance(finish->transform().position(), me) <= kFinishReach) SetAnimate("idle");
        }
        return;
    }
    // Drops one missing light per frame and tries the next in the following frame, so below this
    // point the front light is known to exist.
    if (!Present(_Diods.front())) {
        _Diods.erase(_Diods.begin());
        return;
    }
    engine::GameObject* light = _Diods.front().Get();
    GoTo(light->transform().position());
    if (glm::distance(light->transform().position(), me) > kTakeReach) return;
    light->SetActive(false);
    _Diods.erase(_Diods.begin());
    if (RainBowGame_PanelControll* panel = RainBowGame_PanelControll::instance.Get()) {
        // Count only changes the number; _UpdateState must follow it to light the lamp.
        panel->Count(_Color);
        panel->_UpdateState();
    }
}

void RainBowGame_Boy::GoTo(const engine::Vec3& at) {
    // Called every frame, so an unchanged destination is not set again.
    if (agent_ && agent_->destination() != at) agent_->SetDestination(at);
}

void RainBowGame_Boy::SetAnimate(std::string_view name) {
    // The parameters are touched only when the name changes; both are cleared first so that just
    // one is true.
    if (name == AnimT2) return;
    AnimT2.assign(name);
    if (!animator_) return;
    animator_->SetBool("walk", false);
    animator_->SetBool("idle", false);
    animator_->SetBool(name, true);
}

}  // namespace game
