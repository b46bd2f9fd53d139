/*
 * Holds what the swinging doors share: capturing the closed yaw, judging the release, and toggling
 * the leaf.
 */
#include "game/world/SwingDoor.h"

namespace game {

void SwingDoor::Fields(engine::FieldBinder& f) {
    f("Lock", Lock)("LockNameKey", LockNameKey)("Open", Open)("Angle", Angle)("typeGO", typeGO);
}

void SwingDoor::Start() {
    Player = click::FindPlayer(*this);
    // Derived classes must run this before calling Turn, which works from AngleY and the captured
    // angles.
    AngleY = hinge_.Capture(transform());
}

void SwingDoor::Release() {
    if (click::ReleaseCounts(*this, Player, door::kReach, clickTime)) OpenClose();
}

void SwingDoor::OpenClose() {
    Open = !Open;
    // Runs with Open already true but the leaf still in its closed pose.
    if (Open) BeforeOpening();
    Turn(Open);
    door::PlayAt(*this, typeGO == "door" ? "Sound/SoundDoor2" : "Sound/doorOpen");
}

void SwingDoor::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");  // the player body every clickable measures its reach from
    l.Sound(typeGO == "door" ? "Sound/SoundDoor2" : "Sound/doorOpen");
}

}  // namespace game
