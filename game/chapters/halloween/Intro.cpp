/*
 * Runs the two camera stages of the opening and the figures moving in them. On each camera
 * _ClosePromo creates a flash and starts a coroutine that acts a second later: the first hands
 * over to the second, and the second ends the opening. What has to be given back travels in an
 * IntroHold, which the first camera completes in Start and copies to the second. The skip button
 * has an IntroHold of its own and releases it directly. VariblesGlobal::PauseGame is set in the
 * first camera's Start and cleared by Release.
 */
#include "game/chapters/halloween/Intro.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "game/core/VariblesGlobal.h"

namespace game {

namespace {

constexpr const char* kWhiteFlash = "UI/WhiteBlackWhite";

void Enable(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.Get()) i->SetEnabled(on);
}

void Remove(const engine::Behaviour& by, const engine::ObjectRef& object) {
    if (engine::GameObject* o = object.Get()) by.DeactivateAndDestroy(o);
}

// A figure held where the shot wants it: no agent, placed, searching.
void Pose(engine::GameObject* figure, const engine::ObjectRef& at, float yaw, bool turn) {
    if (!figure) return;
    // Switched off before the figure is moved, so the agent does not steer it away from the spot.
    if (auto* agent = figure->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    if (engine::GameObject* spot = at.Get()) figure->transform().SetPosition(spot->transform().position());
    // With turn false the yaw argument is ignored and the figure keeps its rotation.
    if (turn) figure->transform().SetEulerAngles({0.f, yaw, 0.f});
    if (auto* animator = figure->GetComponent<engine::Animator>()) {
        // Clears the whole set first, so "search" is the only one of these booleans left on.
        for (const char* b : kGrannyBooleans) animator->SetBool(b, false);
        animator->SetBool("search", true);
    }
}

}  // namespace

// ---------------------------------------------------------------- figures

void PromoWalker::SetAnimate(std::string_view name) {
    // Asking again for the current animation leaves the animator untouched.
    if (name == AnimT2) return;
    AnimT2.assign(name);
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    for (const char* b : booleans_) animator->SetBool(b, false);
    animator->SetBool(name, true);
}

void PromoWalker::Go() {
    // When a skeleton is shown a second time the name is unchanged, so SetAnimate returns early
    // and only the destination is set anew.
    SetAnimate(moving_);
    engine::GameObject* to = _PositionGo.Get();
    auto* agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (to && agent) agent->SetDestination(to->transform().position());
}

// ---------------------------------------------------------------- the end of the opening

void IntroHold::Bind(engine::FieldBinder& f) {
    // Binds straight into the owner's fields, so the button and both cameras use the same four
    // names in their scene data.
    f("_Joystick1", _Joystick1)("_Joystick2", _Joystick2)("_PanelBlock", _PanelBlock)("_Promo", _Promo);
}

// Each reference is checked on its own, so a HUD without joysticks or an object already removed
// does not stop the rest. The caller must still exist, since the removals go through it; for that
// reason the callers destroy themselves afterwards.
void IntroHold::Release(const engine::Behaviour& by) const {
    VariblesGlobal::PauseGame = false;
    Enable(_Joystick1, true);
    Enable(_Joystick2, true);
    Remove(by, _PanelBlock);
    Remove(by, _Promo);
}

void H_SkipButton::_SkipButton() {
    hold.Release(*this);
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- the first camera

void HPromoCamera::Fields(engine::FieldBinder& f) {
    hold.Bind(f);
    f("_PromoCamera2", _PromoCamera2)("_SkipButton", _SkipButton);
}

void HPromoCamera::Lookups(engine::LookupBinder& l) const {
    // A HUD without touch joysticks (the desktop's) has nothing to switch off.
    l.Optional().Object("Fixed Joystick").Optional().Object("Handle").Optional().Object("PanelBlock").Template(kWhiteFlash);
}

void HPromoCamera::Start() {
    VariblesGlobal::PauseGame = true;
    auto imageOf = [this](const char* name) -> engine::Image* {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<engine::Image>() : nullptr;
    };
    // References set in the scene win; the search by name fills only empty ones. It has to come
    // before the switching off below, and it also gives the second camera complete references,
    // because hold is copied to it later.
    if (!hold._Joystick1.Get()) hold._Joystick1 = imageOf("Fixed Joystick");
    if (!hold._Joystick2.Get()) hold._Joystick2 = imageOf("Handle");
    if (!hold._PanelBlock.Get()) hold._PanelBlock = Find("PanelBlock");
    Enable(hold._Joystick1, false);
    Enable(hold._Joystick2, false);
    // Kept inactive so that only the first camera's shot runs; ToSecondCamera activates it.
    if (HPromoCamera2* second = _PromoCamera2.Get()) second->gameObject().SetActive(false);
}

void HPromoCamera::_ClosePromo() {
    Instantiate(kWhiteFlash, VariblesGlobal::_Canvas.Get());
    StartCoroutine(ToSecondCamera());
}

engine::Routine HPromoCamera::ToSecondCamera() {
    co_await engine::WaitForSeconds(kFlash);
    if (HPromoCamera2* second = _PromoCamera2.Get()) {
        second->gameObject().SetActive(true);
        // Replaces whatever the second camera had bound itself, so the joysticks and panel found
        // by name here reach its Release.
        second->hold = hold;
        second->_SetPos();
    }
    // Last, because the coroutine belongs to this object and the hand-over must be complete before
    // it goes.
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- the second camera

void HPromoCamera2::Fields(engine::FieldBinder& f) {
    hold.Bind(f);
    f("_Ma", _Ma)("_Pa", _Pa)("_MaPos", _MaPos)("_PaPos", _PaPos)("_Skelet1", _Skelet1)("_Skelet2", _Skelet2)(
        "_Skelet3", _Skelet3)("_Skelet4", _Skelet4)("_ButtonSkip", _ButtonSkip)("AnimT2", AnimT2);
}

void HPromoCamera2::Lookups(engine::LookupBinder& l) const { l.Template(kWhiteFlash); }

void HPromoCamera2::Start() {
    // Shown by the first camera's hand-over, it may have placed them already.
    if (!posSet_) ShowSkeletons(false);
}

// Showing does more than make them visible: activation runs H_SkeletPromo's OnEnable, which sends
// each one running to its point.
void HPromoCamera2::ShowSkeletons(bool shown) {
    for (engine::ObjectRef* s : {&_Skelet1, &_Skelet2, &_Skelet3, &_Skelet4})
        if (engine::GameObject* o = s->Get()) o->SetActive(shown);
}

void HPromoCamera2::_SetPos() {
    // The first figure is moved but keeps its rotation, as turn is false; the second is also set
    // to a yaw of 90 degrees.
    Pose(_Ma.Get(), _MaPos, 0.f, false);
    Pose(_Pa.Get(), _PaPos, 90.f, true);
    // Only notes the name on the camera; the figures' animators were already set by Pose.
    AnimT2 = "search";
    posSet_ = true;
    ShowSkeletons(true);
}

void HPromoCamera2::_ClosePromo() {
    Instantiate(kWhiteFlash, VariblesGlobal::_Canvas.Get());
    StartCoroutine(End());
}

engine::Routine HPromoCamera2::End() {
    co_await engine::WaitForSeconds(HPromoCamera::kFlash);
    // The button goes first, so it is no longer there to end an opening that is being ended here.
    Remove(*this, _ButtonSkip);
    hold.Release(*this);
    DeactivateAndDestroy(&gameObject());
}

OLDHOUSE_REGISTER(H_PromoGrandGo)
OLDHOUSE_REGISTER(H_SkeletPromo)
OLDHOUSE_REGISTER(H_SkipButton)
OLDHOUSE_OPERATION(H_SkipButton, _SkipButton)
OLDHOUSE_REGISTER(HPromoCamera)
OLDHOUSE_OPERATION(HPromoCamera, _ClosePromo)
OLDHOUSE_REGISTER(HPromoCamera2)
OLDHOUSE_OPERATION(HPromoCamera2, _SetPos)
OLDHOUSE_OPERATION(HPromoCamera2, _ClosePromo)

}  // namespace game
