/*
 * Decides at scene start which consent path to take and starts the change to the main menu once. A
 * Russian-language device opens the ad gate directly, then either shows the game's own panel or,
 * with a stored answer, goes straight on. Other devices only get a panel switched on, and the
 * ConsertController it carries takes over from there. The button class at the end erases the
 * stored answer and loads the scene again, which makes the first path ask anew.
 */
#include "game/ads/ControllerPolicy.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistration.h"
#include "engine/platform/AdmobClient.h"
#include "engine/platform/ConsentForm.h"
#include "game/ads/ConsertController.h"
#include "game/core/ConsentPreference.h"
#include "game/core/SetupGame.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(ControllerPolicy)
OLDHOUSE_OPERATION(ControllerPolicy, _Yes)
OLDHOUSE_OPERATION(ControllerPolicy, _No)
OLDHOUSE_OPERATION(ControllerPolicy, _Link)
OLDHOUSE_OPERATION(ControllerPolicy, _WebGlPlay)
OLDHOUSE_REGISTER(PolicyButton)
OLDHOUSE_OPERATION(PolicyButton, _Click)
OLDHOUSE_REGISTER(AppTrackingTransparencyExample)

namespace {

// An unset or dead reference is skipped, so a scene may leave panels out.
void SetActive(const engine::ObjectRef& ref, bool active) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

void PlayClick(const engine::Behaviour& caller) { caller.Instantiate(ControllerPolicy::kClickSound); }

// The library's consent is reset before the wait, so the reloaded scene starts with no earlier
// answer from it.
engine::Routine ResetThenPolicy(engine::Behaviour& self) {
    engine::consent::ConsentInformation::Reset();
    flow::ShowCanvasLoading(self);
    co_await engine::WaitForSeconds(ControllerPolicy::kLoadDelay);
    self.world().LoadScene("Policy");
}

}  // namespace

void ControllerPolicy::Fields(engine::FieldBinder& f) {
    f("_PanelAndroidNotRu", _PanelAndroidNotRu)("_PanelAdnroid", _PanelAdnroid)("_PanelWebGL", _PanelWebGL);
    f("_PanelWebGLButton", _PanelWebGLButton)("_AppTrackingTransparency", _AppTrackingTransparency);
}

void ControllerPolicy::Lookups(engine::LookupBinder& l) const {
    l.Sound(kClickSound).Template(flow::kCanvasLoading);
}

void ControllerPolicy::Start() {
    // Everything is hidden first, so each path below only has to switch on the one panel it needs.
    for (const engine::ObjectRef* panel :
         {&_PanelWebGL, &_PanelAdnroid, &_PanelAndroidNotRu, &_AppTrackingTransparency, &_PanelWebGLButton})
        SetActive(*panel, false);
    VariblesGlobalText::_Initialization();
    VariblesGlobalTextConst::_Initialization();

    if (engine::Application::systemLanguage() == "Russian") {
        // The gate opens before any answer is read; the answer does not decide whether ads may
        // start.
        ConsertController::_StateAD = true;
        VariblesGlobal::AdmobNPA = ConsentPreference::Read();
        if (VariblesGlobal::AdmobNPA == ConsentPreference::NotAsked)
            SetActive(_PanelAdnroid, true);
        else
            StartGame();
        return;
    }
    // Set before the panel is activated, because the controller on it begins using the ad and
    // consent libraries when it starts.
    engine::admob::MobileAds::raiseAdEventsOnMainThread = true;
    SetActive(_PanelAndroidNotRu, true);
}

void ControllerPolicy::_Yes() { Answer(ConsentPreference::Accepted); }
void ControllerPolicy::_No() { Answer(ConsentPreference::Declined); }

void ControllerPolicy::_Link() {
    engine::Application::OpenURL(SetupGame::_LinkPolicy);
    PlayClick(*this);
}

void ControllerPolicy::_WebGlPlay() { StartGame(); }

void ControllerPolicy::Answer(int value) {
    // Once the scene change has begun the answer is fixed: pressing Yes and then No during the
    // one-second wait keeps Accepted, though the second press still clicks.
    if (!starting_) VariblesGlobal::AdmobNPA = value;
    StartGame();
    PlayClick(*this);
}

// The answer is written before anything else so a game killed during the wait
// does not ask again.
void ControllerPolicy::StartGame() {
    if (starting_) return;
    starting_ = true;
    ConsentPreference::Write(VariblesGlobal::AdmobNPA);
    flow::ShowCanvasLoading(*this);
    flow::LoadSceneAfter(*this, ConsertController::kNextScene, kLoadDelay);
}

void PolicyButton::Lookups(engine::LookupBinder& l) const { l.Template(flow::kCanvasLoading); }

void PolicyButton::Start() {
    // Checked once, at start: with the gate closed the button hides itself.
    if (!ConsertController::_StateAD) gameObject().SetActive(false);
}

void PolicyButton::_Click() {
    // Both copies are cleared: Start reads the stored one to decide whether to ask, while
    // StartGame writes the one in memory back to storage.
    VariblesGlobal::AdmobNPA = ConsentPreference::NotAsked;
    ConsentPreference::Write(ConsentPreference::NotAsked);
    StartCoroutine(ResetThenPolicy(*this));
}

}  // namespace game
