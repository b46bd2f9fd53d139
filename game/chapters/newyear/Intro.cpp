/*
 * Plays the opening on clocks that each object counts down for itself, removing its own object at
 * zero. Santa's shot and the SKIP button both end the intro through LetThePlayerIn, which moves
 * the player to the start and clears PlayerHide. The flashes hang on the shared canvas in
 * VariblesGlobal, so that has to be set before the first one. The climbing camera has no clock
 * here and waits for DestroidCam.
 */
#include "game/chapters/newyear/Intro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"

#include <algorithm>

namespace game {

OLDHOUSE_REGISTER(CameraPromo2)
OLDHOUSE_REGISTER(NewYearPromo1)
OLDHOUSE_REGISTER(NY_SkipBtn)
OLDHOUSE_REGISTER(NewYearMusicStart)
OLDHOUSE_REGISTER(CameraLadderNewYear)
OLDHOUSE_OPERATION(NY_SkipBtn, _Destroy)
OLDHOUSE_OPERATION(CameraLadderNewYear, DestroidCam)

namespace {
using VG = VariblesGlobal;
constexpr const char* kStart = "PlayerStartPos";
constexpr const char* kFlash = "UI/WhiteBlackWhite";

void Flash(const engine::Behaviour& self) { self.Instantiate(kFlash, VG::_Canvas.Get()); }

// The intro's end, by its clock or by SKIP: the player at the start, seen.
void LetThePlayerIn(const engine::Behaviour& self, engine::GameObject* player) {
    // Without a start point the player stays where they are, but is still made visible below, so
    // the game can go on.
    if (const engine::GameObject* start = self.Find(kStart))
        catching::PlacePlayer(player, start->transform().position());
    VG::PlayerHide = 0;
}
}  // namespace

// ---------------------------------------------------------------- Santa's shot

void CameraPromo2::Fields(engine::FieldBinder& f) {
    f("_SantaPromo", _SantaPromo)("_SkipButton", _SkipButton)("TimerLeft", TimerLeft)("State", State)(
        "PlayerStartPos", PlayerStartPos)("Player", Player)("_StateWhiteBlackWhite", _StateWhiteBlackWhite);
}

void CameraPromo2::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Object(kStart).Template(kFlash);
    l.Optional().Object("PanelBlock");
    DeclareInfobox(l, PopupParent::PublishedCanvas);
}

void CameraPromo2::Start() {
    Player = Find("FPSController");
    PlayerStartPos = Find(kStart);
}

void CameraPromo2::Update() {
    TimerLeft -= time().deltaTime;
    // TimerLeft counts what is left of 16 s: the task appears 11 s in, the flash 15 s in, and the
    // shot ends at 16 s. The two state fields keep each from repeating on later frames.
    if (State == 0 && TimerLeft <= kTaskAt) {
        State = 1;
        ShowInfobox(*this, VariblesGlobalText::Text93 + "\n" + VariblesGlobalText::Text110, PopupParent::PublishedCanvas);
    }
    if (_StateWhiteBlackWhite == 0 && TimerLeft <= kFlashAt) {
        _StateWhiteBlackWhite = 1;
        Flash(*this);
    }
    if (TimerLeft > 0.f) return;
    LetThePlayerIn(*this, Player.Get());
    DeactivateAndDestroy(_SantaPromo.Get());
    DeactivateAndDestroy(_SkipButton.Get());
    // The lookup for this panel is declared optional, so a scene may go without it.
    DeactivateAndDestroy(Find("PanelBlock"));
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- the first shot

void NewYearPromo1::Lookups(engine::LookupBinder& l) const { l.Template(kFlash); }

void NewYearPromo1::Update() {
    TimerLeft -= time().deltaTime;
    // Borrows the lead of Santa's shot: with 4 s in all, the flash comes 3 s in.
    if (_State == 0 && TimerLeft <= CameraPromo2::kFlashAt) {
        _State = 1;
        Flash(*this);
    }
    if (TimerLeft <= 0.f) DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- SKIP

void NY_SkipBtn::Fields(engine::FieldBinder& f) {
    f("_Cam1", _Cam1)("_Cam2", _Cam2)("_Cam3", _Cam3)("_PanelBlock", _PanelBlock)("_Player", _Player)(
        "_SantaPromo", _SantaPromo);
}

void NY_SkipBtn::Lookups(engine::LookupBinder& l) const { l.Object("FPSController").Object(kStart); }

void NY_SkipBtn::Start() {
    if (!_Player.Get()) _Player = Find("FPSController");
}

void NY_SkipBtn::_Destroy() {
    // The same way in as when the clock runs out, so skipping leaves the player in the same place
    // and state.
    LetThePlayerIn(*this, _Player.Get());
    for (engine::ObjectRef* gone : {&_Cam1, &_Cam2, &_Cam3, &_PanelBlock, &_SantaPromo})
        DeactivateAndDestroy(gone->Get());
    // The button goes last, being the object whose method is running.
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- the music

void NewYearMusicStart::Update() {
    const float dt = time().deltaTime;
    TimeLeft -= dt;
    // The difference is 2, the seconds left when the fade begins. Volume drops by 1 per second, so
    // music at full volume is silent 17 s in and at half volume after 16.5 s; the clamp keeps it
    // from going negative until the object goes at 18 s.
    if (TimeLeft <= kGoneAt - kFadeFrom)
        if (auto* music = gameObject().GetComponent<engine::AudioSource>())
            music->volume = std::max(0.f, music->volume - dt);
    if (TimeLeft <= 0.f) DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- the climb

void CameraLadderNewYear::Start() {
    Player = Find("FPSController");
    TP_ladder = Find("tp_ladder");
    // The move happens as the camera starts, so the player is already up when DestroidCam removes
    // the camera; without "tp_ladder" they are not moved.
    if (const engine::GameObject* top = TP_ladder.Get()) catching::PlacePlayer(Player.Get(), top->transform().position());
}

void CameraLadderNewYear::DestroidCam() { DeactivateAndDestroy(&gameObject()); }

}  // namespace game
