/*
 * Handles two obstacles that respond to adversaries only. A touched DoorSide hides its mesh and
 * creates a separate timer object holding a reference to it; when the time is up, that object
 * draws the mesh again and removes itself. Game1Exit2 has no timer: once its flag is 1, a contact
 * removes it for good.
 */
#include "game/world/DoorSide.h"

#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ClickRule.h"
#include "game/world/DoorKit.h"

namespace game {

OLDHOUSE_REGISTER(DoorSide)
OLDHOUSE_REGISTER(CloseDoorSide)
OLDHOUSE_REGISTER(Game1Exit2)

namespace {
// Switches only the renderer. The object stays active, so its scripts and contacts go on working
// while it is not drawn; an object without a mesh is left as it is.
void ShowMesh(engine::GameObject& object, bool on) {
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(on);
}
}  // namespace

// ---------------------------------------------------------------- DoorSide

void DoorSide::Start() { Player = click::FindPlayer(*this); }

void DoorSide::OnTriggerEnter(engine::Collider& other) {
    if (door::IsBot(other)) OpenClose();
}

void DoorSide::OnCollisionEnter(const engine::Collision& collision) {
    if (door::IsBot(collision)) OpenClose();
}

void DoorSide::OpenClose() {
    ShowMesh(gameObject(), false);
    // At the door, so the sound that brings it back comes from the door too.
    engine::GameObject* timer = Instantiate("CloseDoorSide", transform().position(), engine::IdentityQuat());
    if (auto* closer = timer ? timer->GetComponent<CloseDoorSide>() : nullptr) closer->DOOR = &gameObject();
    door::PlayAt(*this, "Sound/SoundDoor2");
}

// ---------------------------------------------------------------- CloseDoorSide

void CloseDoorSide::Update() {
    // Counts down in frame time: from 1 at 0.25 s a frame, the fourth update reaches 0 and fires.
    Timer -= time().deltaTime;
    if (Timer > 0.f) return;
    door::PlayAt(*this, "Sound/SoundDoor2");
    // The door may have been destroyed meanwhile; the sound still plays and the timer still goes.
    if (engine::GameObject* door = DOOR.Get()) ShowMesh(*door, true);
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- Game1Exit2

void Game1Exit2::OnTriggerEnter(engine::Collider& other) {
    if (door::IsBot(other)) OpenClose();
}

void Game1Exit2::OnCollisionEnter(const engine::Collision& collision) {
    if (door::IsBot(collision)) OpenClose();
}

void Game1Exit2::OpenClose() {
    // The flag is read at the moment of contact, so a touch made before it is 1 changes nothing.
    if (VariblesGlobal::Camera05activate == 1) DeactivateAndDestroy(&gameObject());
}

void DoorSide::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");  // the player body every clickable measures its reach from
    l.Template("CloseDoorSide").Sound("Sound/SoundDoor2");
}

void CloseDoorSide::Lookups(engine::LookupBinder& l) const {
    l.Sound("Sound/SoundDoor2");
}

}  // namespace game
