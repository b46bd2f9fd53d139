/*
 * Links the valves to the river through each valve's _State. A tap passes the press and release
 * checks, then _ClickAction starts a coroutine that marks the valve, spins it and shows its water.
 * The river trigger collects the valves at Start and reads their states whenever the player enters
 * it. When none is still shut it raises the river, lifts the barrier and shows the spilled water a
 * little later.
 */
#include "game/chapters/Toilet/Valves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "game/core/ObjectDesk.h"
#include "game/player/FirstPersonController.h"

namespace game {

OLDHOUSE_REGISTER(ToiletRotateVentil)
OLDHOUSE_REGISTER(ToiletTriggerWater)
OLDHOUSE_OPERATION(ToiletRotateVentil, _ClickAction)

// ---------------------------------------------------------------- ToiletRotateVentil

void ToiletRotateVentil::Fields(engine::FieldBinder& f) {
    f("_Water", _Water)("rotationDuration", rotationDuration)("targetRotation", targetRotation)("_State", _State);
}

void ToiletRotateVentil::Lookups(engine::LookupBinder& l) const {
    // Only where no movement controller exists does the body go by its name.
    l.Optional().Object("FPSController");
}

void ToiletRotateVentil::Start() {
    auto* mover = FindObjectOfType<FirstPersonController>();
    // The controller's own object is preferred; the shared player search is only the fallback.
    Player = mover ? &mover->gameObject() : click::FindPlayer(*this);
    if (engine::GameObject* water = _Water.Get()) water->SetActive(false);
    ObjectDesk::AddUnlabelled(gameObject());
    _CheckNameUniq();
}

// The press leaves its time in clickTime, and the release is judged against it, so the two
// handlers must share that field and the same reach.
void ToiletRotateVentil::OnPointerDown() { click::AcceptPress(*this, Player, kReach, clickTime); }

void ToiletRotateVentil::OnPointerUp() {
    if (click::ReleaseCounts(*this, Player, kReach, clickTime)) _ClickAction();
}

void ToiletRotateVentil::_ClickAction() {
    // The reach is tested again because this is also a registered operation and can be run without
    // a press and release.
    if (_State != 0 || !click::PlayerWithin(*this, Player, kReach)) return;
    StartCoroutine(Turn());
}

engine::Routine ToiletRotateVentil::Turn() {
    // Set before the spin, so a second tap cannot start another turn. It also means the river
    // trigger counts the valve as open while it is still spinning.
    _State = 1;
    // 270 × 3 / 2: a brisk 405 degrees a second, two and a quarter turns in all.
    for (float elapsed = 0.f; elapsed < rotationDuration; co_await engine::NextFrame()) {
        const float dt = time().deltaTime;
        // Each frame turns by its own share of time, and the loop ends on the first frame at or
        // past the duration, so the total runs slightly over 810 degrees. At 0.3 s a frame, seven
        // frames make 2.1 s and 850.5 degrees. A duration of zero skips the loop, and with it this
        // division.
        transform().Rotate(engine::Vec3(0.f, 1.f, 0.f), targetRotation * dt * 3.f / rotationDuration);
        elapsed += dt;
    }
    if (engine::GameObject* water = _Water.Get()) water->SetActive(true);
}

bool ToiletRotateVentil::_CheckNameUniq() const {
    for (const engine::GameObject* other : world().objects()) {
        // The valve itself is told apart by address, since its name would match.
        if (other == &gameObject() || other->name() != gameObject().name()) continue;
        engine::Log::Error("valve \"" + gameObject().name() + "\": another object of the scene has the same name");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- ToiletTriggerWater

void ToiletTriggerWater::Fields(engine::FieldBinder& f) {
    f("_Waters", _Waters)("_Reka", _Reka)("_BlockWalk", _BlockWalk)("_State", _State);
}

void ToiletTriggerWater::Start() {
    if (engine::GameObject* waters = _Waters.Get()) waters->SetActive(false);
    if (engine::GameObject* block = _BlockWalk.Get()) block->SetActive(true);
    if (engine::GameObject* river = _Reka.Get()) river->transform().SetPosition(kRiverLow);
    // The list is built once, so a valve created later would not hold the river back.
    _ToiletRotateVentils.clear();
    for (ToiletRotateVentil* valve : world().FindObjectsOfType<ToiletRotateVentil>()) _ToiletRotateVentils.emplace_back(valve);
}

bool ToiletTriggerWater::EveryValveOpen() const {
    // Valves that no longer exist are passed over, and a level without valves counts as fully
    // open.
    for (const auto& valve : _ToiletRotateVentils)
        if (const ToiletRotateVentil* v = valve.Get(); v && v->_State == 0) return false;
    return true;
}

void ToiletTriggerWater::OnTriggerEnter(engine::Collider& other) {
    // The valves are checked only at the moment of entering; a player already inside when the last
    // one opens has to leave and come in again.
    if (_State != 0 || !other.gameObject().CompareTag("Player") || !EveryValveOpen()) return;
    _State = 1;
    // The position is set outright, a jump of 5.93 units in height from -9.08 to -3.15.
    if (engine::GameObject* river = _Reka.Get()) river->transform().SetPosition(kRiverHigh);
    if (engine::GameObject* block = _BlockWalk.Get()) block->SetActive(false);
    StartCoroutine(ShowWatersLater());
}

engine::Routine ToiletTriggerWater::ShowWatersLater() {
    co_await engine::WaitForSeconds(kWatersDelay);
    if (engine::GameObject* waters = _Waters.Get()) waters->SetActive(true);
}

}  // namespace game
