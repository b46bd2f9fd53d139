/*
 * Moves the player into a cabinet and out again. A press is accepted only with no note open, the
 * player in reach and Watched false; the release then decides whether the click counts and calls
 * HideMe. HideMe sets PlayerHide, puts the player in the Hide state, switches the cabinet camera
 * on and creates the leave button, which receives that camera. ShowMe reverses those settings and
 * removes its own button, so a change to one side needs its counterpart on the other.
 */
#include "game/player/hiding/CameraHide.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/Constants.h"
#include "game/core/ObjectDesk.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/ActionKeys.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanMaNightmare.h"
#include "game/items/Infobox.h"
#include "game/items/LoreNotes.h"
#include "game/player/FPSController.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(CameraHide)
OLDHOUSE_REGISTER(ShowMe)
OLDHOUSE_OPERATION(CameraHide, HideMe)
OLDHOUSE_OPERATION(CameraHide, _ClickAction)
OLDHOUSE_OPERATION(ShowMe, ShowMePls)

namespace {

// The HUD canvas the chapter published, or the one named "Canvas" where none was.
engine::GameObject* HudCanvas(const engine::Behaviour& self) {
    if (engine::GameObject* canvas = VariblesGlobal::_Canvas.Get()) return canvas;
    return self.Find("Canvas");
}

bool NoteOpen() { return static_cast<bool>(LoreNoteWindow::instance); }

}  // namespace

// ---------------------------------------------------------------- the cabinet

void CameraHide::Fields(engine::FieldBinder& f) {
    f("Player", Player)("Cam", Cam)("clickTime", clickTime)("CallGrandMA", CallGrandMA);
}

void CameraHide::Start() {
    Player = click::FindPlayer(*this);
    // The camera sits inside the cabinet: under the door, or beside it under the cabinet.
    if (!Cam) Cam = gameObject().GetComponentInChildren<engine::Camera>(true);
    // Second try, from the cabinet above the door. If this finds nothing either, hiding still
    // works but the view does not change, as the later uses of Cam check for null.
    if (!Cam)
        if (engine::Transform* cabinet = transform().parent())
            Cam = cabinet->gameObject().GetComponentInChildren<engine::Camera>(true);
    // Kept off until HideMe, whatever state the scene gave it.
    if (engine::Camera* cam = Cam.Get()) cam->SetEnabled(false);
    ObjectDesk::AddUnlabelled(gameObject());
}

// One sign is enough: a nonzero value in any of the three globals or the flag on the player.
// Without a player controller the globals alone decide.
bool CameraHide::Watched() {
    const FPSController* player = FPSController::instance.Get();
    return VariblesGlobal::MaSee != 0 || VariblesGlobal::PaSee != 0 || VariblesGlobal::SonSee != 0 ||
           (player && player->_EnemySeeYou);
}

void CameraHide::OnPointerDown() {
    if (NoteOpen() || !click::PlayerWithin(*this, Player, kReach)) return;
    if (!Watched()) {
        click::AcceptPress(*this, Player, kReach, clickTime);
        return;
    }
    // Refused: the press time stays old, so the release that follows does nothing.
    ShowInfoboxIfNone(*this, VariblesGlobalText::Text4, PopupParent::PublishedCanvas);
}

void CameraHide::OnPointerUp() {
    // Checked again here because a note may have opened between press and release.
    if (NoteOpen()) return;
    if (click::ReleaseCounts(*this, Player, kReach, clickTime)) HideMe();
}

// Plays press and release in one call, so this route meets the same note, reach and sighting
// checks as a pointer. A refused press leaves clickTime old, and the release then does nothing.
void CameraHide::_ClickAction() {
    OnPointerDown();
    OnPointerUp();
}

void CameraHide::HideMe() {
    // The draw gives 0, 1 or 2, and only 0 makes the noise. With CallGrandMA off no number is
    // drawn at all.
    if (CallGrandMA && random().Range(0, 3) == 0) {
        const engine::GameObject* body = Player.Get();
        // The noise is placed at the player's body, or at this object when no body was found.
        const engine::Vec3 noise = body ? body->transform().position() : transform().position();
        // Only the enemy class of the current mode gets the position; a mode other than 0 or 1
        // leaves both untouched.
        if (VariblesGlobal::GameModeNightmare == 1) HumanMaNightmare::PositionGo = noise;
        else if (VariblesGlobal::GameModeNightmare == 0) HumanMa::PositionGo = noise;
    }
    if (engine::GameObject* button = Instantiate("UI/icoShowMe", HudCanvas(*this))) {
        button->SetName("icoShowMe");
        // Without this hand-over, leaving would restore the player's state but could not switch
        // the cabinet camera off.
        if (auto* leave = button->GetComponentInChildren<ShowMe>(true)) leave->Cam = Cam;
    }
    Instantiate("Sound/SoundCabinet", transform().position(), engine::IdentityQuat());
    VariblesGlobal::PlayerHide = 1;
    // The Hide state also silences the HUD's drop button, which acts only in Norm.
    if (FPSController* player = FPSController::instance.Get()) player->PlayerState = PlayerStateConstants::Hide;
    if (engine::Camera* cam = Cam.Get()) cam->SetEnabled(true);
}

// ---------------------------------------------------------------- the leave button

void ShowMe::Fields(engine::FieldBinder& f) { f("Cam", Cam); }

void ShowMe::Update() {
    // The key is for devices with a keyboard; on mobile ShowMePls is reached through its
    // registered operation.
    if (VariblesGlobal::_Device == "mobile") return;
    const engine::Input* input = world().system<engine::Input>();
    if (input && ActionKeyDown(*input, "Hide exit")) ShowMePls();
}

void ShowMe::ShowMePls() {
    VariblesGlobal::PlayerHide = 0;
    // Sets Norm outright and does not bring back whatever state came before hiding.
    if (FPSController* player = FPSController::instance.Get()) player->PlayerState = PlayerStateConstants::Norm;
    if (engine::Camera* cam = Cam.Get()) cam->SetEnabled(false);
    DeactivateAndDestroy(&gameObject());
}

void CameraHide::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");  // the player body every clickable measures its reach from
    DeclareInfobox(l, PopupParent::PublishedCanvas, /*onlyIfNone=*/true);  // no new popup while one is up
    l.Template("UI/icoShowMe").Sound("Sound/SoundCabinet");
    l.Optional().Object("Canvas");  // only where the chapter published no HUD canvas
}

}  // namespace game
