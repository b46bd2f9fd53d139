/*
 * Holds the triggers of the contest's last stretch. GS_TriggerDeadGrand sets off the hunt in one
 * go: guards, a random door, the remaining boys and the drums. The gates wait for a boy, then sink
 * a little each frame in Update, and the GS_TriggerVorotaDead kind also switches GS_Controller to
 * kBoysCharge through the Opened hook. GS_Finish shows the loading panel and asks for the results
 * scene.
 */
#include "game/chapters/gameSquid/Hunt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "game/chapters/gameSquid/Contest.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"

namespace game {

OLDHOUSE_REGISTER(GS_TriggerDeadGrand)
OLDHOUSE_REGISTER(GS_TriggerVorota)
OLDHOUSE_REGISTER(GS_TriggerVorotaDead)
OLDHOUSE_REGISTER(GS_Finish)

// ---------------------------------------------------------------- GS_TriggerDeadGrand

void GS_TriggerDeadGrand::Fields(engine::FieldBinder& f) {
    f("_GS_Grands1", _GS_Grands1)("_GS_Grands2", _GS_Grands2);
    f("_Door1", _Door1)("_Door2", _Door2)("_Door3", _Door3)("_Door4", _Door4);
    f("_GS_Boy1", _GS_Boy1)("_GS_Boy2", _GS_Boy2)("_GS_Boy3", _GS_Boy3)("_GS_Boy4", _GS_Boy4);
    f("_GS_Controller", _GS_Controller)("_State", _State);
}

void GS_TriggerDeadGrand::Lookups(engine::LookupBinder& l) const { l.Template("UI/TextRun"); }

void GS_TriggerDeadGrand::Fire() {
    for (const engine::Ref<GS_Grands>& guard : {_GS_Grands1, _GS_Grands2})
        if (GS_Grands* g = guard.Get()) g->_State = GS_Grands::kHunt;
    // The draw gives 0 to 3, one index per door. The chosen door is opened by switching its whole
    // object off; the other three are left as they are.
    const std::array<engine::ObjectRef, 4> doors{_Door1, _Door2, _Door3, _Door4};
    if (engine::GameObject* open = doors[static_cast<size_t>(random().Range(0, 4))].Get()) open->SetActive(false);
    Instantiate("UI/TextRun", VariblesGlobal::_Canvas.Get());
    // Boys shot earlier in the contest are skipped, so _Kill is not called on them a second time.
    for (const engine::Ref<GS_Boy>& boy : {_GS_Boy1, _GS_Boy2, _GS_Boy3, _GS_Boy4})
        if (GS_Boy* b = boy.Get(); b && !b->Dead()) b->_Kill();
    if (GS_Controller* contest = _GS_Controller.Get()) contest->_BarabaniOn();
    // Comes last because the steps above still read this object's references.
    Destroy(&gameObject());
}

// ---------------------------------------------------------------- the gates

void GS_TriggerVorota::Fields(engine::FieldBinder& f) { f("_Vorota", _Vorota)("_State", _State); }

// Only a boy opens the gate; the player's entry is ignored. _State lets the first boy through and
// turns the rest away, so the sound and Opened happen once.
void GS_TriggerVorota::OnTriggerEnter(engine::Collider& other) {
    if (_State != 0 || !other.gameObject().CompareTag("Bot")) return;
    _State = 1;
    Instantiate("Sound/metalvorota");
    Opened();
}

void GS_TriggerVorota::Update() {
    engine::GameObject* gate = _Vorota.Get();
    if (_State != 1 || !gate) return;
    engine::Vec3 at = gate->transform().position();
    // The height is tested before the step, so the gate stops a little below kSunk. From height 0
    // at 2 units a second it sinks for about 1.45 s.
    if (at.y < kSunk) return;
    at.y -= kSinkSpeed * time().deltaTime;
    gate->transform().SetPosition(at);
}

void GS_TriggerVorotaDead::Fields(engine::FieldBinder& f) {
    // The base binds the gate and _State; leaving this call out would lose both for this type.
    GS_TriggerVorota::Fields(f);
    f("_GS_Controller", _GS_Controller);
}

// Called from the base's OnTriggerEnter behind its _State check, so the charge is ordered once, by
// the first boy.
void GS_TriggerVorotaDead::Opened() {
    if (GS_Controller* contest = _GS_Controller.Get()) contest->_State = GS_Controller::kBoysCharge;
}

// ---------------------------------------------------------------- GS_Finish

void GS_Finish::Lookups(engine::LookupBinder& l) const { flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas); }

void GS_Finish::Fire() {
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas);
    flow::LoadSceneAfter(*this, "gameSquidFinish", kLoadDelay);
}

}  // namespace game
