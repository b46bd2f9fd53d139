/*
 * Plays the closing scene through three scripts that run side by side, each timed by its own
 * coroutine. FinishHalloween fills the labels, hides the results and shows them after a wait;
 * HF_FPSmove lifts its object; HF_GrandMa goes from walking to striking to walking back. The panel
 * runs on its own clock and does not wait for her, so a change to her path or timings may need a
 * change to kPanelAfter.
 */
#include "game/chapters/halloween/Results.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/chapters/halloween/Intro.h"
#include "game/chapters/halloween/SeatedSkeleton.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/ChoiceScreens.h"
#include "game/text/VariblesGlobalText.h"

#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr const char* kFade = "UI/PanelBlackWhite";

// An unset label is skipped, so a scene may leave one out.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
}  // namespace

// ---------------------------------------------------------------- the panel

void FinishHalloween::Fields(engine::FieldBinder& f) {
    f("TimerLeft", TimerLeft)("State", State)("_Canvas", _Canvas)("_Rate", _Rate)("_MainMenu", _MainMenu)(
        "FinishText", FinishText)("FinishText2", FinishText2)("FinishImg", FinishImg);
}

void FinishHalloween::Lookups(engine::LookupBinder& l) const {
    FinishPanel::Lookups(l);
    l.Template(kFade);
}

void FinishHalloween::Start() {
    // Comes before the labels, which take their strings from the text tables.
    FillTextTables();
    // Published before the fade is created, because the fade takes this canvas as its parent.
    VariblesGlobal::_Canvas = _Canvas.Get();
    SetText(_Rate, VariblesGlobalText::Text30);
    SetText(_MainMenu, VariblesGlobalText::Text31);
    SetText(FinishText, VariblesGlobalText::Text29);
    SetText(FinishText2, VariblesGlobalText::NO_translate3);
    if (engine::GameObject* panel = FinishImg.Get()) panel->SetActive(false);
    Instantiate(kFade, VariblesGlobal::_Canvas.Get());
    StartCoroutine(ShowPanel());
}

engine::Routine FinishHalloween::ShowPanel() {
    co_await engine::WaitForSeconds(kPanelAfter);
    State = 1;
    if (engine::GameObject* panel = FinishImg.Get()) panel->SetActive(true);
}

// ---------------------------------------------------------------- the camera

void HF_FPSmove::Start() { StartCoroutine(Rise()); }

// A single jump of 5 units after 2 s, not a gradual climb; world space keeps it vertical however
// the object is tilted.
engine::Routine HF_FPSmove::Rise() {
    co_await engine::WaitForSeconds(kAfter);
    transform().Translate({0.f, kRise, 0.f}, engine::Space::World);
}

// ---------------------------------------------------------------- the grandmother

void HF_GrandMa::Fields(engine::FieldBinder& f) {
    f("_GoTo", _GoTo)("_H_SkeletonSit", _H_SkeletonSit)("_State", _State)("AnimT2", AnimT2);
}

void HF_GrandMa::Start() {
    // Taken before the agent moves her; Strike sends her back to this point.
    _DefPos = transform().position();
    SetAnimate("walk");
    if (engine::GameObject* to = _GoTo.Get())
        if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent->SetDestination(to->transform().position());
}

void HF_GrandMa::Update() {
    if (_State != 0) return;
    engine::GameObject* to = _GoTo.Get();
    // Straight-line distance, height included: at 1.6 she keeps walking, at 1.5 she strikes.
    // Without a target she stays in state 0.
    if (!to || glm::distance(transform().position(), to->transform().position()) > kReach) return;
    // Leaving state 0 at once keeps the next frames from starting a second Strike.
    _State = 1;
    SetAnimate("attack");
    if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) agent->Stop();
    StartCoroutine(Strike());
}

engine::Routine HF_GrandMa::Strike() {
    co_await engine::WaitForSeconds(kBlowAfter);
    if (H_SkeletonSit* seated = _H_SkeletonSit.Get()) seated->_Destroy();
    // Both constants count from the start of the swing: 1 s to the blow, then 1.3 - 1 = 0.3 s more
    // until she turns back.
    co_await engine::WaitForSeconds(kBackAfter - kBlowAfter);
    _State = 2;
    SetAnimate("walk");
    if (auto* agent = gameObject().GetComponent<engine::NavMeshAgent>()) {
        // Lifts the Stop made in Update, so that the new destination can take effect.
        agent->Resume();
        agent->SetDestination(_DefPos);
    }
}

// Clears the booleans in kGrannyBooleans before setting the wanted one, so two of them are not on
// together. Asking for the current name again does nothing, and the name is remembered even when
// there is no Animator.
void HF_GrandMa::SetAnimate(std::string_view name) {
    if (name == AnimT2) return;
    AnimT2.assign(name);
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    for (const char* b : kGrannyBooleans) animator->SetBool(b, false);
    animator->SetBool(name, true);
}

OLDHOUSE_REGISTER(FinishHalloween)
OLDHOUSE_OPERATION(FinishHalloween, ButtonMainMenu)
OLDHOUSE_OPERATION(FinishHalloween, RateGame)
OLDHOUSE_REGISTER(HF_FPSmove)
OLDHOUSE_REGISTER(HF_GrandMa)

}  // namespace game
