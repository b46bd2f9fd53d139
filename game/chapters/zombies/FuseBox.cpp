/*
 * Moves carried fuses into the box and opens the gate when enough are in. A tap takes what is
 * still lacking through carried::Take, adds it to _Fitted, and redraws the lamps from that count.
 * The tap that completes the box also swaps the gate's leaves.
 */
#include "game/chapters/zombies/FuseBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "game/chapters/zombies/Carried.h"
#include "game/items/Infobox.h"
#include "game/player/death/OverlayTemplates.h"
#include "game/text/VariblesGlobalText.h"

#include <algorithm>

namespace game {

OLDHOUSE_REGISTER(ZombieFuseBox)

namespace {
constexpr const char* kFitSound = "Sound/safeclick";
constexpr const char* kGateSound = "Sound/metalvorota";
constexpr size_t kCarryThemText = 56;  // "All crafting items must be in the backpack!"
}  // namespace

ZombieFuseBox::ZombieFuseBox() : ReachClickable(ClickRow{.reach = kReach}) {}

void ZombieFuseBox::Fields(engine::FieldBinder& f) {
    ReachClickable::Fields(f);
    f("_ItemName", _ItemName)("_Needed", _Needed)("_Fitted", _Fitted)("_Lamps", _Lamps);
    f("_GateShut", _GateShut)("_GateOpen", _GateOpen);
}

std::optional<std::string> ZombieFuseBox::Validate() const {
    // An empty name would match nothing carried, and a need below 1 would make the box complete
    // before any fuse went in.
    if (_ItemName.empty()) return std::string("field \"_ItemName\": expected the name of the item the box takes");
    if (_Needed < 1) return "field \"_Needed\": expected at least 1, got " + std::to_string(_Needed);
    return std::nullopt;
}

void ZombieFuseBox::Lookups(engine::LookupBinder& l) const {
    ReachClickable::Lookups(l);
    DeclareInfobox(l);
    l.Sound(kFitSound).Sound(kGateSound);
}

void ZombieFuseBox::Start() {
    ReachClickable::Start();
    // Brings the lamps in line with the _Fitted value the scene supplies.
    ShowLamps();
}

void ZombieFuseBox::_FitFuses() {
    if (Complete()) return;
    // The limit keeps surplus fuses with the player: with 3 needed, 1 fitted and 4 carried, 2 are
    // taken.
    const int fitted = carried::Take(*this, _ItemName, _Needed - _Fitted);
    if (fitted == 0) {
        ShowInfobox(*this, VariblesGlobalTextConst::_T[kCarryThemText]);
        return;
    }
    _Fitted += fitted;
    ShowLamps();
    PlaySound(*this, kFitSound);
    // Complete() was false on entry, so this holds just for the tap that fits the last fuse.
    if (Complete()) OpenGate();
}

void ZombieFuseBox::ShowLamps() {
    // Lamp i is lit while i is below _Fitted: with 2 fitted, lamps 0 and 1 are on and the others
    // off.
    for (size_t i = 0; i < _Lamps.size(); ++i)
        if (engine::GameObject* lamp = _Lamps[i].Get()) lamp->SetActive(static_cast<int>(i) < _Fitted);
}

void ZombieFuseBox::OpenGate() {
    if (engine::GameObject* shut = _GateShut.Get()) shut->SetActive(false);
    if (engine::GameObject* open = _GateOpen.Get()) open->SetActive(true);
    PlaySound(*this, kGateSound);
}

}  // namespace game
