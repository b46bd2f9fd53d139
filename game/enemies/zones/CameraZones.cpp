/*
 * Turns the player's entry into a trigger volume into a camera icon, an enabled exit door and an
 * order to the grandfather. The zones share CameraZone's code and differ in the ZoneTraits row
 * they pass to it; Zone5 also has its own Start and Lookups. OnTriggerEnter runs its checks first
 * and then the effects, working on static state in VariblesGlobal and the two grandfather classes.
 */
#include "game/enemies/zones/CameraZones.h"

#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanPa.h"
#include "game/enemies/HumanPaNightmare.h"
#include "game/world/Door.h"

namespace game {

namespace {

using VG = VariblesGlobal;

// CameraZone keeps a reference to its row, not a copy, so the rows must live as long as the
// program.
const ZoneTraits kZone1{&VG::Camera01, true, nullptr, false, GrandfatherBase::kComeToPlayer};
const ZoneTraits kZone2{&VG::Camera02, true, "Canvas", false, GrandfatherBase::kComeToPlayer};
const ZoneTraits kZone3{nullptr, true, nullptr, true, GrandfatherBase::kComeToPlayer};
const ZoneTraits kZone4{nullptr, true, nullptr, false, GrandfatherBase::kComeToPlayer};
const ZoneTraits kZone5{nullptr, true, nullptr, true, GrandfatherBase::kGoToZonePoint};
const ZoneTraits kGame2Trigger{nullptr, false, nullptr, false, GrandfatherBase::kComeToPlayer};

}  // namespace

OLDHOUSE_REGISTER(Zone1)
OLDHOUSE_REGISTER(Zone2)
OLDHOUSE_REGISTER(Zone3)
OLDHOUSE_REGISTER(Zone4)
OLDHOUSE_REGISTER(Zone5)
OLDHOUSE_REGISTER(game2PaTrigger2)

Zone1::Zone1() : CameraZone(kZone1) {}
Zone2::Zone2() : CameraZone(kZone2) {}
Zone3::Zone3() : CameraZone(kZone3) {}
Zone4::Zone4() : CameraZone(kZone4) {}
Zone5::Zone5() : CameraZone(kZone5) {}
game2PaTrigger2::game2PaTrigger2() : CameraZone(kGame2Trigger) {}

// Hands out addresses, not values, so the caller reads and writes the live state of whichever
// grandfather the current mode uses. The mode is checked on each call.
GrandfatherCalls CameraZone::Grandfather() {
    if (VG::GameModeNightmare == 1)
        return {&HumanPaNightmare::State2, &HumanPaNightmare::_PositionGo2, &HumanPaNightmare::CameraPosition};
    return {&HumanPa::State2, &HumanPa::_PositionGo2, &HumanPa::CameraPosition};
}

void CameraZone::Lookups(engine::LookupBinder& l) const {
    if (traits_.showsIcon) l.Template("UI/IcoCamera");
    if (traits_.iconParent) l.Object(traits_.iconParent);
    if (traits_.watchesExit) l.Object("doorExit2");
}

void CameraZone::Start() {
    if (traits_.watchesExit) SetExitDoorEnabled(false);
}

void CameraZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const GrandfatherCalls grandfather = Grandfather();
    // Away from his post he is not at the monitors to see it.
    if (!*grandfather.CameraPosition) return;
    // The flag is read through the pointer at each entry: for Zone1 with Camera01 at 1 the call
    // ends here, with no icon and no order.
    if (traits_.cameraCut && *traits_.cameraCut != 0) return;
    if (traits_.showsIcon) ShowIcon();
    if (traits_.watchesExit) {
        SetExitDoorEnabled(true);
        VG::Camera05activate = 1;
    }
    if (!VG::_PlayerDeath) *grandfather.State2 = traits_.command;
}

// The new icon is renamed so that the test on the next entry finds it and does not stack a second
// one.
void CameraZone::ShowIcon() {
    if (Find("IcoCamera")) return;
    engine::GameObject* parent = traits_.iconParent ? Find(traits_.iconParent) : VG::_Canvas.Get();
    if (engine::GameObject* icon = Instantiate("UI/IcoCamera", parent)) icon->SetName("IcoCamera");
}

// Switches the Door component only; the door object itself stays active.
void CameraZone::SetExitDoorEnabled(bool on) {
    if (engine::GameObject* exit = Find("doorExit2"))
        if (auto* door = exit->GetComponent<Door>()) door->SetEnabled(on);
}

void Zone5::Lookups(engine::LookupBinder& l) const {
    CameraZone::Lookups(l);
    l.Object("GrandpaPoint1").Object("GrandpaPoint2").Object("GrandpaPoint3");
}

// Each position is copied before its marker is destroyed. The points are static, so a missing
// marker leaves the value its point already had.
void Zone5::Start() {
    CameraZone::Start();
    glm::vec3* points[] = {&GApoint1, &GApoint2, &GApoint3};
    const char* names[] = {"GrandpaPoint1", "GrandpaPoint2", "GrandpaPoint3"};
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* point = Find(names[i])) {
            *points[i] = point->transform().position();
            DeactivateAndDestroy(point);
        }
    VG::Camera05activate = 0;
}

}  // namespace game
