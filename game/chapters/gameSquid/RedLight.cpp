/*
 * Runs the red light, green light field. GS_Doll::Update counts down the light and the game clock
 * while un-paused, and compares the player's place with the last frame's; the turn coroutines
 * decide when the static _DollSee is true. GS_RedGreen un-pauses the doll and copies _DollSee into
 * GS_Controller's state each frame, which is how the boys learn of the light. A kill pauses the
 * doll again until the player crosses the start line anew, and GS_RedGreenFinish ends the game for
 * good.
 */
#include "game/chapters/gameSquid/RedLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/text/TextMesh.h"
#include "game/chapters/gameSquid/Contest.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"

namespace game {

OLDHOUSE_REGISTER(GS_3DText)
OLDHOUSE_REGISTER(GS_Doll)
OLDHOUSE_REGISTER(GS_RedGreen)
OLDHOUSE_REGISTER(GS_RedGreenFinish)

namespace {

constexpr const char* kRedLight = "Sound/redline";
constexpr const char* kGreenLight = "Sound/greenline";

void Show(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------- GS_3DText

void GS_3DText::Start() {
    engine::GameObject* holder = m_text ? m_text.Get() : &gameObject();
    // The fallback is stored back, since _SetText and Text look only at m_text.
    m_text = holder;
    auto* mesh = holder->GetComponent<engine::TextMesh>();
    // A text mesh already on the object keeps its own look; only one added here gets these
    // settings. The character size comes to 10 / 10 = 1.
    if (!mesh) {
        mesh = holder->AddComponent<engine::TextMesh>();
        mesh->fontSize = 64;
        mesh->characterSize = static_cast<float>(kSize) / 10.f;
        mesh->anchor = "MiddleCenter";
        mesh->alignment = "Center";
    }
    mesh->SetText(kFirstText);
}

void GS_3DText::_SetText(const std::string& text) {
    if (engine::GameObject* holder = m_text.Get())
        if (auto* mesh = holder->GetComponent<engine::TextMesh>()) mesh->SetText(text);
}

std::string GS_3DText::Text() const {
    const engine::GameObject* holder = m_text.Get();
    const auto* mesh = holder ? holder->GetComponent<engine::TextMesh>() : nullptr;
    return mesh ? mesh->text : std::string();
}

// ---------------------------------------------------------------- GS_Doll

void GS_Doll::Fields(engine::FieldBinder& f) {
    f("_GS_3DText", _GS_3DText)("_FirstPersonControllerS", _FirstPersonControllerS)("_PosRespawn", _PosRespawn);
    f("_GS_Controller", _GS_Controller)("_Fire1", _Fire1)("_Fire2", _Fire2)("_Pause", _Pause)("_State", _State);
    f("_SvetoforTimer", _SvetoforTimer)("_TimerGame", _TimerGame);
}

void GS_Doll::Lookups(engine::LookupBinder& l) const {
    l.Object(squid::kPlayerName).Tag("MainCamera").Template(squid::kDeathCamera);
    l.Sound(squid::kShots).Sound(kRedLight).Sound(kGreenLight);
}

void GS_Doll::Start() {
    _Pause = true;
    // The two statics outlive the scene, so a reload must reset them or the doll could start out
    // seeing.
    _DollSee = false;
    _DollSeeCols = 0;
    _SvetoforTimer = kFirstLight;
    Show(_Fire1, false);
    Show(_Fire2, false);
    _FirstPersonController = _FirstPersonControllerS ? _FirstPersonControllerS : engine::ObjectRef(Find(squid::kPlayerName));
    const engine::Vec3 me = transform().position();
    // Both targets share the doll's x and height, so a turn changes only its yaw. They lie on
    // opposite sides of it only while its z is between kLookBackZ and 0.
    _PosToLook = {me.x, me.y, 0.f};
    _PosToLookBack = {me.x, me.y, kLookBackZ};
    if (const engine::GameObject* player = _FirstPersonController.Get()) _OldPos = player->transform().position();
}

void GS_Doll::Update() {
    const engine::GameObject* player = _FirstPersonController.Get();
    if (!player) return;
    const engine::Vec3 now = player->transform().position();
    if (!_Pause) {
        _SvetoforTimer -= time().deltaTime;
        if (_SvetoforTimer <= 0.f) SwitchLight();
        const engine::Vec3 moved = now - _OldPos;
        // The limit is on the squared distance, so 1e-10 means a move of 0.00001 units within one
        // frame: in practice any movement. The clock tested here is the one left by the previous
        // frame.
        if (_TimerGame <= 0.f || (_DollSee && glm::dot(moved, moved) >= 1e-10f)) {
            // This moves the player to the respawn point, which is why the position is read afresh
            // below instead of reusing the one taken above.
            _KillPlayer();
        } else {
            _UpdateTime();
        }
    }
    // Remembered while paused too, so a restart never compares with a stale place.
    if (const engine::GameObject* p = _FirstPersonController.Get()) _OldPos = p->transform().position();
}

// Flips the light and draws how long the new one lasts: 2 to 8 whole seconds for red, 2 or 3 for
// green. Red does not kill at once, because _DollSee becomes true only when the turn has come far
// enough; green clears it immediately.
void GS_Doll::SwitchLight() {
    GS_Controller* contest = _GS_Controller.Get();
    if (_State == 0) {
        if (contest) contest->_BarabaniOff();
        Instantiate(kRedLight);
        ++_DollSeeCols;
        TurnToField();
        _State = 1;
        _SvetoforTimer = static_cast<float>(random().Range(2, 9));
    } else {
        Instantiate(kGreenLight);
        _State = 0;
        _SvetoforTimer = static_cast<float>(random().Range(2, 4));
        TurnAway();
        if (contest) contest->_BarabaniOn();
    }
}

void GS_Doll::_UpdateTime() {
    _TimerGame -= time().deltaTime;
    if (GS_3DText* text = _GS_3DText.Get()) text->_SetText(squid::CountdownText(_TimerGame));
}

void GS_Doll::_KillPlayer() {
    // Held until AfterKill releases it, so one death is not counted twice.
    if (_StateKillPlayer != 0) return;
    _StateKillPlayer = 1;
    EventManager::TriggerEvent(GameEvents::PlayerDead);
    Instantiate(squid::kShots);
    Show(_Fire1, true);
    Show(_Fire2, true);
    StartCoroutine(HideFlashes());
    squid::DropDeathCamera(*this, FindWithTag("MainCamera"));
    StopCoroutine(turn_);  // a turn to the field must not see for a paused doll
    _DollSee = false;
    if (const engine::GameObject* respawn = _PosRespawn.Get())
        catching::PlacePlayer(_FirstPersonController.Get(), respawn->transform().position());
    // From here Update neither counts nor kills; only a new entry at the start line clears the
    // pause. The full countdown is restored and shown now, ready for that try.
    _Pause = true;
    _SvetoforTimer = kLightAfterKill;
    _TimerGame = kCountdown;
    if (GS_3DText* text = _GS_3DText.Get()) text->_SetText(squid::CountdownText(_TimerGame));
    StartCoroutine(AfterKill());
    // This value makes GS_RedGreen drop its own _State, so it stops writing the light over the
    // contest's state.
    if (GS_Controller* contest = _GS_Controller.Get()) contest->_State = GS_Controller::kKilledByDoll;
}

void GS_Doll::_WeWin() {
    // Pausing stops both the countdown and the movement check, so the winner can no longer be
    // killed from Update.
    _Pause = true;
    _DollSee = false;
    StartCoroutine(AfterWin());
    _State = 0;
}

// The turn under way is stopped first, here and in TurnAway, so that two coroutines never pull the
// rotation in different directions.
void GS_Doll::TurnToField() {
    StopCoroutine(turn_);
    turn_ = StartCoroutine(TurnToFieldRoutine());
}

void GS_Doll::TurnAway() {
    StopCoroutine(turn_);
    _DollSee = false;
    turn_ = StartCoroutine(TurnAwayRoutine());
}

// Uses LookAt only to work out the goal rotation, then sets a blend from the old one. At factor 3
// and a 0.02 s frame it covers 6% of what is left, so 100 degrees become 94. The turn slows as it
// nears the goal, so the routines stop at a threshold instead of waiting for an exact match.
void GS_Doll::TurnStep(const engine::Vec3& target, float factor) {
    const engine::Quat from = transform().rotation();
    transform().LookAt(target);
    transform().SetRotation(glm::slerp(from, transform().rotation(), engine::Clamp01(time().deltaTime * factor)));
}

// The speed depends on the game mode, and with it the time the player has to stop after the red
// light sounds. Sight begins under 20 degrees, while the turn itself goes on until under 2 degrees
// or until 5 s have passed.
engine::Routine GS_Doll::TurnToFieldRoutine() {
    const float speed = squid::DollTurnSpeed(VariblesGlobal::GameMode);
    for (float t = 0.f; t < kTurnAtMost; t += time().deltaTime) {
        TurnStep(_PosToLook, speed);
        const float yaw = squid::YawOffForward(transform());
        if (yaw < kSeesWithin) _DollSee = true;
        if (yaw < kFacing) co_return;
        co_await engine::NextFrame();
    }
}

// At speed 3, going from 180 degrees left to under 3 takes about ln(60) / 3 = 1.4 s, which fits
// into the shortest green light of 2 s.
engine::Routine GS_Doll::TurnAwayRoutine() {
    for (float t = 0.f; t < kTurnAtMost; t += time().deltaTime) {
        TurnStep(_PosToLookBack, kTurnBackSpeed);
        if (squid::YawOffForward(transform()) > kTurnedAway) co_return;
        co_await engine::NextFrame();
    }
}

engine::Routine GS_Doll::HideFlashes() {
    co_await engine::WaitForSeconds(kAfterKill);
    Show(_Fire1, false);
    Show(_Fire2, false);
}

engine::Routine GS_Doll::AfterKill() {
    co_await engine::WaitForSeconds(kAfterKill);
    // Released together with the turn away, 2 s after the shots and in step with the flashes going
    // out.
    _StateKillPlayer = 0;
    TurnAway();
}

engine::Routine GS_Doll::AfterWin() {
    co_await engine::WaitForSeconds(kAfterKill);
    TurnAway();
}

// ---------------------------------------------------------------- GS_RedGreen

void GS_RedGreen::Fields(engine::FieldBinder& f) { f("_GS_Doll", _GS_Doll)("_GS_Controller", _GS_Controller)("_State", _State); }

void GS_RedGreen::Lookups(engine::LookupBinder& l) const { l.Sound(kGreenLight); }

void GS_RedGreen::OnTriggerEnter(engine::Collider& other) {
    if (!squid::IsContestant(other)) return;
    GS_Controller* contest = _GS_Controller.Get();
    if (contest) contest->_BarabaniOn();
    Instantiate(kGreenLight);
    _State = 1;
    if (GS_Doll* doll = _GS_Doll.Get()) doll->_Pause = false;
    // Must replace kWaiting or kKilledByDoll here; if either stayed, the next Update would put
    // _State back to 0 and the boys would not follow the light.
    if (contest) contest->_State = GS_Controller::kGreenLight;
}

void GS_RedGreen::Update() {
    GS_Controller* contest = _GS_Controller.Get();
    if (!contest) return;
    // Checked before the light is copied, because a _State still at 1 would otherwise overwrite
    // the kill before the contest could act on it.
    if (contest->_State == GS_Controller::kKilledByDoll || contest->_State == GS_Controller::kWaiting) {
        _State = 0;
    } else if (_State == 1) {
        contest->_State = GS_Doll::_DollSee ? GS_Controller::kRedLight : GS_Controller::kGreenLight;
    }
}

// ---------------------------------------------------------------- GS_RedGreenFinish

void GS_RedGreenFinish::Fields(engine::FieldBinder& f) {
    f("_GS_Doll", _GS_Doll)("_GS_RedGreen", _GS_RedGreen)("_GS_Controller", _GS_Controller)("_State", _State);
}

void GS_RedGreenFinish::Fire() {
    if (GS_Controller* contest = _GS_Controller.Get()) contest->_BarabaniOff();
    // Switching the start line off ends its per-frame writes to the contest state and keeps a
    // player who walks back from un-pausing the doll.
    if (engine::GameObject* start = _GS_RedGreen.Get()) start->SetActive(false);
    if (GS_Doll* doll = _GS_Doll.Get()) doll->_WeWin();
}

}  // namespace game
