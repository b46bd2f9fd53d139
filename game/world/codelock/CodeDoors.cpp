/*
 * Decides when the doors behind the locks answer. The code door lets a press through only while
 * the shared CODEnumberGenerateOpen reads "OPEN", which the keypad writes. The safe needs a press
 * and a release: the press checks reach and tool and stamps the time, the release toggles the
 * door.
 */
#include "game/world/codelock/CodeDoors.h"

#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(DoorCode)
OLDHOUSE_REGISTER(DoorSafe)
OLDHOUSE_REGISTER(DoorSafeCode)

bool DoorCode::CodeTyped() { return VariblesGlobal::CODEnumberGenerateOpen == "OPEN"; }

void DoorCode::Press() {
    if (CodeTyped()) AcceptPress();
}

void DoorSafe::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController").Sound("Sound/safeclick");
    DeclareInfobox(l);
}

void DoorSafe::Start() {
    Player = click::FindPlayer(*this);
    AngleY = hinge_.Capture(transform());
}

void DoorSafe::OnPointerDown() {
    if (!click::PlayerWithin(*this, Player, door::kReach)) return;
    // A refused press returns before the stamp, so its release gets no fresh time to count from.
    if (VariblesGlobal::SelectObject != kTool) {
        ShowInfobox(*this, VariblesGlobalText::Text12);
        return;
    }
    clickTime = static_cast<float>(time().time);
}

void DoorSafe::OnPointerUp() {
    if (click::ReleaseCounts(*this, Player, door::kReach, clickTime)) OpenClose();
}

void DoorSafe::OpenClose() {
    Open = !Open;
    const engine::Vec3 shift(Sx, Sy, Sz);
    hinge_.Turn(transform(), Open ? AngleY + Angle : AngleY);
    // The turn is absolute but the shift is relative, so a closing must undo exactly what the
    // opening added: with Sx 0.2, x goes from 3 to 3.2 and back. Changing Sx, Sy or Sz while the
    // safe is open would leave the door displaced.
    transform().SetPosition(transform().position() + (Open ? shift : -shift));
    door::PlayAt(*this, "Sound/safeclick");
}

}  // namespace game
