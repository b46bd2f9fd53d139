/*
 * Carries out the prologue's steps by switching scene objects on and off, from the intro to the
 * win. The intro camera forwards its calls to G0_Promo, which shows the grandparents and later
 * places the player. The two door triggers share a base that filters for the "Bot" tag and leaves
 * the reaction to BotEntered. The win trigger swaps the player for the win camera, which calls
 * back through the trigger to reveal _GrannyWin and makes its own footstep sounds from the
 * distance it travels.
 */
#include "game/chapters/game0/Prologue.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/CharacterController.h"
#include "game/core/VariblesGlobal.h"
#include "game/world/Door.h"

#include <utility>

namespace game {

OLDHOUSE_REGISTER(G0_Promo)
OLDHOUSE_REGISTER(G0_CameraBegin)
OLDHOUSE_REGISTER(G0_TriggerCloseDoor)
OLDHOUSE_REGISTER(G0_TriggerOpenDoor)
OLDHOUSE_REGISTER(G0_TriggerWin)
OLDHOUSE_REGISTER(G0_CameraWin)
OLDHOUSE_OPERATION(G0_Promo, _ActivateGrand)
OLDHOUSE_OPERATION(G0_Promo, _ActivateAll)
OLDHOUSE_OPERATION(G0_CameraBegin, _ActivateGrand)
OLDHOUSE_OPERATION(G0_CameraBegin, _WhiteBlackWhite)
OLDHOUSE_OPERATION(G0_CameraBegin, _CameraStop)
OLDHOUSE_OPERATION(G0_TriggerWin, _GrannyWinVoid)
OLDHOUSE_OPERATION(G0_CameraWin, _GrannyWinVoid)
OLDHOUSE_OPERATION(G0_CameraWin, _SoundKick)
OLDHOUSE_OPERATION(G0_CameraWin, _SoundLaught)
OLDHOUSE_OPERATION(G0_CameraWin, _ShowPanelWin)

namespace {

// An unset reference is passed over, so a scene that lacks one object still gets the rest of a
// step.
void SetShown(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- G0_Promo

void G0_Promo::Fields(engine::FieldBinder& f) {
    f("_Granny", _Granny)("_GrandPa", _GrandPa)("_Car", _Car)("_Boy", _Boy)("_FPSController", _FPSController)(
        "_SpawnPlayerBegin", _SpawnPlayerBegin)("_PanelBlock", _PanelBlock);
}

// Both must start hidden here for _ActivateGrand to have something to reveal; a call made before
// Start would be undone by it.
void G0_Promo::Start() {
    SetShown(_Granny, false);
    SetShown(_GrandPa, false);
}

void G0_Promo::_ActivateGrand() {
    SetShown(_Granny, true);
    SetShown(_GrandPa, true);
}

// The panel and the boy are removed whether or not the player can be placed; the move itself needs
// both the player and the spawn object.
void G0_Promo::_ActivateAll() {
    DeactivateAndDestroy(_PanelBlock.Get());
    engine::GameObject* player = _FPSController.Get();
    if (const engine::GameObject* spawn = _SpawnPlayerBegin.Get(); player && spawn) {
        // The collider off during the move, so nothing in the way can stop it.
        auto* body = player->GetComponent<engine::CharacterController>();
        // The controller is optional: without one the player is moved all the same. It comes back
        // on after both position and rotation are set.
        if (body) body->SetEnabled(false);
        player->transform().SetPosition(spawn->transform().position());
        player->transform().SetRotation(spawn->transform().rotation());
        if (body) body->SetEnabled(true);
    }
    DeactivateAndDestroy(_Boy.Get());
}

// ---------------------------------------------------------------- G0_CameraBegin

void G0_CameraBegin::_ActivateGrand() {
    if (G0_Promo* promo = _G0_Promo.Get()) promo->_ActivateGrand();
}

void G0_CameraBegin::_WhiteBlackWhite() {
    Instantiate("UI/WhiteBlackWhite", VariblesGlobal::_Canvas.Get());
}

void G0_CameraBegin::_CameraStop() {
    // The handover runs first because the next line removes the object this component sits on.
    if (G0_Promo* promo = _G0_Promo.Get()) promo->_ActivateAll();
    DeactivateAndDestroy(&gameObject());
}

void G0_CameraBegin::Lookups(engine::LookupBinder& l) const { l.Template("UI/WhiteBlackWhite"); }

// ---------------------------------------------------------------- the door triggers

void G0_DoorTrigger::Fields(engine::FieldBinder& f) { f("_Door1", _Door1)("_Door2", _Door2)("_Zamok", _Zamok); }

// Colliders with another tag, the player's included, leave the doors and the padlock as they are.
void G0_DoorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Bot")) BotEntered();
}

void G0_DoorTrigger::SetLockShown(bool shown) { SetShown(_Zamok, shown); }

// Sets fixed values instead of toggling, so a second entry leaves the same lock settings. Either
// door may be unset; the other is still locked.
void G0_TriggerCloseDoor::BotEntered() {
    SetLockShown(true);
    for (Door* door : {_Door1.Get(), _Door2.Get()}) {
        if (!door) continue;
        door->_CloseDoor();
        door->Lock = true;
        door->LockNameKey = "None";
        door->_IgnoreBot = true;
    }
}

void G0_TriggerOpenDoor::Fields(engine::FieldBinder& f) {
    // The base binds the two doors and the padlock; without this call those fields would be
    // missing from this type's binding.
    G0_DoorTrigger::Fields(f);
    f("_State", _State);
}

// Reverses just the padlock display and _IgnoreBot. Lock and LockNameKey keep what the closing
// trigger wrote, so the doors are not unlocked here.
void G0_TriggerOpenDoor::BotEntered() {
    _State = 1;
    for (Door* door : {_Door1.Get(), _Door2.Get()})
        if (door) door->_IgnoreBot = false;
    SetLockShown(false);
}

// ---------------------------------------------------------------- G0_TriggerWin

void G0_TriggerWin::Fields(engine::FieldBinder& f) {
    f("_Granny", _Granny)("_GrannyWin", _GrannyWin)("_FPSController", _FPSController)("_MusicFinal", _MusicFinal)(
        "_CameraWin", _CameraWin)("_State", _State);
}

// These three wait hidden for the win: OnTriggerEnter shows the music and the camera, while
// _GrannyWin waits for its own call.
void G0_TriggerWin::Start() {
    SetShown(_GrannyWin, false);
    SetShown(_MusicFinal, false);
    SetShown(_CameraWin, false);
}

void G0_TriggerWin::OnTriggerEnter(engine::Collider& other) {
    if (_State != 0 || !other.gameObject().CompareTag("Player")) return;
    // The latch is set before any object is switched, so an entry that arrives during or after the
    // switching is ignored by the test above.
    _State = 1;
    SetShown(_MusicFinal, true);
    SetShown(_FPSController, false);
    SetShown(_Granny, false);
    SetShown(_CameraWin, true);
}

void G0_TriggerWin::_GrannyWinVoid() { SetShown(_GrannyWin, true); }

// ---------------------------------------------------------------- G0_CameraWin

void G0_CameraWin::Fields(engine::FieldBinder& f) {
    f("_G0_TriggerWin", _G0_TriggerWin)("_CanvasBlood", _CanvasBlood)("m_FootstepSounds", m_FootstepSounds)(
        "PositionOldStep", PositionOldStep);
}

// Counting starts from where the camera stands. Left at its default, the old position would be the
// origin, and a camera placed further than 2 m from it would sound a step at once.
void G0_CameraWin::Start() { PositionOldStep = transform().position(); }

void G0_CameraWin::Update() {
    const engine::Vec3 at = transform().position();
    // The distance is a straight line from the last step, and exactly 2 m is not yet enough. Any
    // excess is dropped: a step noticed at 2.3 m starts the next count there.
    if (engine::Distance(at, PositionOldStep) <= kStepDistance) return;
    PositionOldStep = at;
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    // Four entries are needed because the pick can reach index 3. The position has been updated
    // already, so a silent step still uses up its distance.
    if (!source || m_FootstepSounds.size() < 4) return;
    // Never entry 0, the step just heard; the one played takes its place.
    const size_t pick = static_cast<size_t>(random().Range(1, 4));
    source->PlayOneShot(m_FootstepSounds[pick]);
    // With steps a, b, c, d and a pick of 2, c plays and the list becomes c, b, a, d, so c cannot
    // be the next pick.
    std::swap(m_FootstepSounds[pick], m_FootstepSounds[0]);
}

// Goes through the trigger because that object holds the _GrannyWin reference.
void G0_CameraWin::_GrannyWinVoid() {
    if (G0_TriggerWin* trigger = _G0_TriggerWin.Get()) trigger->_GrannyWinVoid();
}

void G0_CameraWin::_SoundKick() {
    Instantiate("sound/kickSound");
    SetShown(_CanvasBlood, true);
}

void G0_CameraWin::_SoundLaught() { Instantiate("soundHuman/SoundGrannyLaught2"); }

void G0_CameraWin::_ShowPanelWin() { Instantiate("UI/PanelWin", VariblesGlobal::_Canvas.Get()); }

void G0_CameraWin::Lookups(engine::LookupBinder& l) const {
    l.Sound("sound/kickSound").Sound("soundHuman/SoundGrannyLaught2").Template("UI/PanelWin");
    // The footstep names are data held by the object, so they are declared from the list and not
    // as fixed strings.
    for (const std::string& step : m_FootstepSounds) l.Sound(step);
}

}  // namespace game
