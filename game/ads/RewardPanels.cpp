/*
 * Runs four short-lived UI panels that end by destroying themselves or the objects they were
 * given. The reward and ghost panels hand over to the ADSTarnwick instance if there is one and
 * close either way, with a flag that lets each ask for its ad once. The countdowns lose deltaTime
 * each frame and act at zero, through the same method that is registered as an operation. The
 * promo skip goes through the global _SkipPromo, so it stays in force after the press.
 */
#include "game/ads/RewardPanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/ads/ADSTarnwick.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PanelLookup.h"
#include "game/text/VariblesGlobalText.h"

#include <cmath>

namespace game {

OLDHOUSE_REGISTER(PanelRewad)
OLDHOUSE_OPERATION(PanelRewad, _ShowRewad)
OLDHOUSE_OPERATION(PanelRewad, _CloseClose)
OLDHOUSE_REGISTER(PanelADghost)
OLDHOUSE_OPERATION(PanelADghost, _ShowAD)
OLDHOUSE_REGISTER(UI_Admob_loading)
OLDHOUSE_OPERATION(UI_Admob_loading, _CloseWindows)
OLDHOUSE_REGISTER(PanelPromoSkip)
OLDHOUSE_OPERATION(PanelPromoSkip, _ClickSkip)

// ---------------------------------------------------------------- PanelRewad

void PanelRewad::Fields(engine::FieldBinder& f) {
    f("TextTitle", TextTitle)("Text", Text)("TextClose", TextClose)("TextWatch", TextWatch);
}

void PanelRewad::Start() {
    panel::SetLabel(TextTitle.Get(), VariblesGlobalText::Text103);
    panel::SetLabel(Text.Get(), VariblesGlobalText::Text104);
    panel::SetLabel(TextClose.Get(), VariblesGlobalText::Text32);
    panel::SetLabel(TextWatch.Get(), VariblesGlobalText::Text105);
}

void PanelRewad::_ShowRewad() {
    if (used_) return;
    used_ = true;
    if (ADSTarnwick* ads = ADSTarnwick::instance.Get()) ads->_ShowReward();
    Destroy(&gameObject());
}

// Sets the same flag as Watch, so a Watch press that arrives after Close asks for no video.
void PanelRewad::_CloseClose() {
    used_ = true;
    Destroy(&gameObject());
}

// ---------------------------------------------------------------- PanelADghost

void PanelADghost::Fields(engine::FieldBinder& f) {
    f("TimerLeft", TimerLeft)("TimerLeftTmp", TimerLeftTmp)("TextT", TextT);
}

// Negative time is raised to 0 first, so a long last frame cannot show "AD -1". 2.6 gives "AD 3",
// 2.5 gives "AD 2", and from 0.5 down it already reads "AD 0".
std::string PanelADghost::Caption(float secondsLeft) {
    const long shown = std::lrint(std::fmax(secondsLeft, 0.f));
    return "AD " + std::to_string(shown);
}

void PanelADghost::Update() {
    if (shown_) return;
    TimerLeft -= world().time().deltaTime;
    TimerLeftTmp = static_cast<float>(std::lrint(std::fmax(TimerLeft, 0.f)));
    panel::SetLabel(TextT.Get(), Caption(TimerLeft));
    if (TimerLeft <= 0.f) _ShowAD();
}

void PanelADghost::_ShowAD() {
    if (shown_) return;
    shown_ = true;
    if (ADSTarnwick* ads = ADSTarnwick::instance.Get()) ads->_ShowInter();
    Destroy(&gameObject());
}

// ---------------------------------------------------------------- UI_Admob_loading

void UI_Admob_loading::Fields(engine::FieldBinder& f) { f("TimerLeft", TimerLeft); }

void UI_Admob_loading::Update() {
    TimerLeft -= world().time().deltaTime;
    if (TimerLeft <= 0.f) _CloseWindows();
}

void UI_Admob_loading::_CloseWindows() { Destroy(&gameObject()); }

// ---------------------------------------------------------------- PanelPromoSkip

void PanelPromoSkip::Fields(engine::FieldBinder& f) { f("_DestroyObjects", _DestroyObjects); }

void PanelPromoSkip::Update() {
    if (VariblesGlobal::_SkipPromo == 1) _ClickSkip();
}

void PanelPromoSkip::_ClickSkip() {
    VariblesGlobal::_SkipPromo = 1;
    VariblesGlobal::tCanvasBlood = 0;
    // References whose object is already gone give null and are passed over, which lets this run
    // again in later frames.
    for (const engine::ObjectRef& ref : _DestroyObjects)
        if (engine::GameObject* go = ref.Get()) Destroy(go);
}

}  // namespace game
