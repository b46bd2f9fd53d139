/*
 * Runs the climb in two parts. A click on the ladder creates a camera at a fixed starting point;
 * the camera then moves itself in Update until its time is up, sets the player down at "tp_ladder"
 * and removes itself. The ladder holds a reference to that camera and refuses another climb while
 * it exists.
 */
#include "game/world/escape/Ladders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/CharacterController.h"
#include "game/items/ItemRegistration.h"

namespace game {

namespace {
// The climb starts at the foot of the ladder as the scenes that hold one place it.
const engine::Vec3 kClimbStart(-89.54f, 2.2f, -90.31f);
}  // namespace

// ---------------------------------------------------------------- the ladder

ladder::ladder() : ClickItem(ClickRow{.reach = 5.f}) {}

void ladder::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("CameraLadderDefaultPos", CameraLadderDefaultPos)("mCamera", mCamera)("climbCamera", climbCamera);
}

void ladder::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Template(climbCamera);
}

void ladder::Start() {
    ClickItem::Start();
    // Replaces any value the scene gave this field, so moving the start means changing
    // kClimbStart.
    CameraLadderDefaultPos = kClimbStart;
}

void ladder::TakeObject() {
    if (mCamera.Get()) return;
    const engine::GameObject* body = Player.Get();
    // A player at exactly 3 m counts as up already, and without a player there is no climb.
    if (!body || body->transform().position().y >= kTopOfTheClimb) return;
    mCamera = Instantiate(climbCamera, CameraLadderDefaultPos, engine::EulerDegrees(0.f, 90.f, 0.f));
}

OLDHOUSE_CLICK_ITEM(ladder)

// ---------------------------------------------------------------- the climbing camera

void CameraLadderDefaultPos::Fields(engine::FieldBinder& f) {
    f("tp_ladder", tp_ladder)("Player", Player)("Height", Height)("Xpos", Xpos)("TimeLeft", TimeLeft);
}

void CameraLadderDefaultPos::Start() {
    tp_ladder = Find("tp_ladder");
    Player = Find("FPSController");
    // The climb goes on from wherever the camera was created, 2.2 m for the ladder's own start.
    Height = transform().position().y;
}

void CameraLadderDefaultPos::Update() {
    const float dt = time().deltaTime;
    // From 2.2 m, 4 seconds at 0.9 m/s reach about 5.8 m, so time normally runs out before the 6 m
    // limit stops the rise.
    if (transform().position().y < kTopHeight) Height += kClimbSpeed * dt;
    Xpos += kDriftGrowth * dt;
    engine::Vec3 p = transform().position();
    // Xpos is itself growing and is added whole each frame, so the drift gathers pace: at 60
    // frames a second it is 0.003 after one second, and the camera has moved about 0.09 m.
    p.x += Xpos;
    p.y = Height;
    transform().SetPosition(p);

    TimeLeft -= dt;
    if (TimeLeft <= 0.f) ArriveAtTheTop();
}

void CameraLadderDefaultPos::ArriveAtTheTop() {
    engine::GameObject* body = Player.Get();
    const engine::GameObject* top = tp_ladder.Get();
    if (body && top) {
        // The character collider would fight a jump of several metres.
        auto* character = body->GetComponent<engine::CharacterController>();
        if (character) character->SetEnabled(false);
        body->transform().SetPosition(top->transform().position());
        if (character) character->SetEnabled(true);
    }
    // Outside the test above, so the climb ends even when the player or "tp_ladder" is missing;
    // the player then stays put.
    DeactivateAndDestroy(&gameObject());
}

OLDHOUSE_REGISTER(CameraLadderDefaultPos)

}  // namespace game
