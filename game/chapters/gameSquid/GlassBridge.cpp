/*
 * Runs the glass bridge from the first step on it to the far end or the fall. The first contestant
 * to enter GS_TriggerGlas starts the drums and marks one pane in each row through _SetDead; later
 * entries only replay the hint through _GetState. A marked pane waits with _Dead set and _State 0,
 * and the player's step turns that into _Dead clear and _State 1, which nothing here undoes. The
 * finish volume stops the drums and moves GS_Controller on, while the fall zone reports a death
 * and puts the faller back after a delay.
 */
#include "game/chapters/gameSquid/GlassBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/chapters/gameSquid/Contest.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"

#include <string>

namespace game {

OLDHOUSE_REGISTER(GS_Glas)
OLDHOUSE_REGISTER(GS_TriggerGlas)
OLDHOUSE_REGISTER(GS_TriggerFinishGlas)
OLDHOUSE_REGISTER(GS_DeadTrigger)

// ---------------------------------------------------------------- GS_Glas

void GS_Glas::Fields(engine::FieldBinder& f) {
    f("_Glas", _Glas)("_GS_TriggerGlas", _GS_TriggerGlas)("_Dead", _Dead)("_State", _State);
}

void GS_Glas::Lookups(engine::LookupBinder& l) const { l.Sound("Sound/glassbreak"); }

void GS_Glas::Start() {
    if (const engine::GameObject* pane = _Glas.Get()) {
        _PositionDefault = pane->transform().position();
        _Angle = pane->transform().rotation();
    }
    SetObstacle(false);  // only a breaking pane turns the boys aside
}

// Only the Player tag breaks a pane, so a boy crossing a marked one leaves it whole. Clearing
// _Dead makes the break happen once, and _State 1 keeps a ShowAgain still waiting from bringing
// the glass back.
void GS_Glas::OnTriggerEnter(engine::Collider& other) {
    if (!_Dead || !other.gameObject().CompareTag("Player")) return;
    _State = 1;
    _Dead = false;
    // Hiding the glass leaves the box solid, so the box must become a trigger as well or the
    // player would stand on nothing visible.
    if (engine::GameObject* pane = _Glas.Get())
        if (auto* box = pane->GetComponent<engine::BoxCollider>()) box->SetTrigger(true);
    SetVisible(false);
    Instantiate("Sound/glassbreak");
}

// The obstacle goes on together with the mark so that the boys' paths lead round this pane, and
// the blink gives the player the first hint.
void GS_Glas::_SetDead() {
    _Dead = true;
    SetObstacle(true);
    Blink();
}

void GS_Glas::_GetState() {
    if (_Dead && _State == 0) Blink();
}

void GS_Glas::Blink() {
    SetVisible(false);
    StartCoroutine(ShowAgain());
}

// The length of the hint depends on the game mode. _State is read after the wait because the pane
// may break while it is hidden.
engine::Routine GS_Glas::ShowAgain() {
    co_await engine::WaitForSeconds(squid::HintSeconds(VariblesGlobal::GameMode));
    if (_State == 0) SetVisible(true);  // a broken pane stays gone
}

// A renderer on the pane decides alone. Without one, the first child speaks for all children,
// since SetVisible switches them together; no pane or no child counts as not visible.
bool GS_Glas::Visible() const {
    const engine::GameObject* pane = _Glas.Get();
    if (!pane) return false;
    if (const auto* look = pane->GetComponent<engine::MeshRenderer>()) return look->enabled();
    const engine::Transform* glass = pane->transform().GetChild(0);
    return glass && glass->gameObject().activeSelf();
}

// The glass is the pane's own renderer or the pane's children (its collider
// stays on the pane, so a hidden pane still bears the player).
void GS_Glas::SetVisible(bool on) {
    engine::GameObject* pane = _Glas.Get();
    if (!pane) return;
    if (auto* look = pane->GetComponent<engine::MeshRenderer>()) look->SetEnabled(on);
    for (engine::Transform* child : pane->transform().children()) child->gameObject().SetActive(on);
}

void GS_Glas::SetObstacle(bool on) {
    if (engine::GameObject* pane = _Glas.Get())
        if (auto* obstacle = pane->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(on);
}

// ---------------------------------------------------------------- GS_TriggerGlas

void GS_TriggerGlas::Fields(engine::FieldBinder& f) {
    // Static, so the names are built once and their character pointers stay valid after this call.
    // Index 3 gives row 3 / 2 + 1 = 2 and pane 3 % 2 + 1 = 2, hence "_GS_Glas2_2".
    static const std::array<std::string, kRows * 2> names = [] {
        std::array<std::string, kRows * 2> n;
        for (int i = 0; i < kRows * 2; ++i) n[i] = "_GS_Glas" + std::to_string(i / 2 + 1) + "_" + std::to_string(i % 2 + 1);
        return n;
    }();
    for (int i = 0; i < kRows * 2; ++i) f(names[i].c_str(), _Panes[i]);
    f("_GS_Controller", _GS_Controller)("_State", _State);
}

void GS_TriggerGlas::OnTriggerEnter(engine::Collider& other) {
    if (!squid::IsContestant(other)) return;
    if (_State == 0) return SetUp();
    // SetUp stamps _TimeHelp too, so the first hint also has to wait. With set-up at 20 s, an
    // entry at 25 s is still refused and one at 25.1 s blinks the panes.
    if (time().time - _TimeHelp <= kHintEvery) return;
    _TimeHelp = time().time;
    _GetPodskazka();
}

void GS_TriggerGlas::SetUp() {
    _TimeHelp = time().time;
    if (GS_Controller* contest = _GS_Controller.Get()) contest->_BarabaniOn();
    _State = 1;
    // Range leaves out its upper end, so each row adds 0 or 1 to its first index: row 2 picks pane
    // 4 or 5, and row 5 picks 10 or 11, the last of the twelve.
    for (int row = 0; row < kRows; ++row)
        if (GS_Glas* pane = _Panes[row * 2 + random().Range(0, 2)].Get()) pane->_SetDead();
}

void GS_TriggerGlas::_GetPodskazka() {
    for (const engine::Ref<GS_Glas>& pane : _Panes)
        if (GS_Glas* p = pane.Get()) p->_GetState();
}

// ---------------------------------------------------------------- GS_TriggerFinishGlas

void GS_TriggerFinishGlas::OnTriggerEnter(engine::Collider& other) {
    if (!squid::IsContestant(other)) return;
    GS_Controller* contest = _GS_Controller.Get();
    // The drums stop on every entry, but the contest state is written only on the first. Otherwise
    // a player walking back through this volume would throw a later stage back to kEndOfBridge.
    if (contest) contest->_BarabaniOff();
    if (_State != 0) return;
    _State = 1;
    if (contest) contest->_State = GS_Controller::kEndOfBridge;
}

// ---------------------------------------------------------------- GS_DeadTrigger

void GS_DeadTrigger::Fields(engine::FieldBinder& f) {
    f("_PointSpawn", _PointSpawn)("_MainCameraS", _MainCameraS);
}

void GS_DeadTrigger::Lookups(engine::LookupBinder& l) const { l.Tag("MainCamera").Template(squid::kDeathCamera); }

void GS_DeadTrigger::Start() { _MainCamera = _MainCameraS ? _MainCameraS : engine::ObjectRef(FindWithTag("MainCamera")); }

void GS_DeadTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!squid::IsContestant(other)) return;
    squid::DropDeathCamera(*this, _MainCamera.Get());
    EventManager::TriggerEvent(GameEvents::PlayerDead);
    // The death is reported at once and the move comes later. The coroutine takes a reference, not
    // a pointer, and resolves it only after the wait.
    StartCoroutine(Respawn(engine::ObjectRef(&other.gameObject())));
}

engine::Routine GS_DeadTrigger::Respawn(engine::ObjectRef player) {
    co_await engine::WaitForSeconds(kRespawnDelay);
    if (const engine::GameObject* spawn = _PointSpawn.Get()) catching::PlacePlayer(player.Get(), spawn->transform().position());
}

}  // namespace game
