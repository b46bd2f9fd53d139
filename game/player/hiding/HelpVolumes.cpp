/*
 * Reacts when the player's body walks into a trigger volume, with a text popup or the safe-zone
 * panel. The classes differ mainly in the Row they pass to the base constructor, whose flags
 * Start, OnTriggerEnter and the default Enter read. HelpShkaff2 adds a handler for staying inside,
 * and HelpSafeZona2 replaces Enter and Lookups.
 */
#include "game/player/hiding/HelpVolumes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(HelpShkaff)
OLDHOUSE_REGISTER(HelpShkaff2)
OLDHOUSE_REGISTER(HelpCar)
OLDHOUSE_REGISTER(HelpDiraPol)
OLDHOUSE_REGISTER(HelpSafeZona)
OLDHOUSE_REGISTER(HelpSafeZona2)

using T = VariblesGlobalText;
using P = PopupParent;

HelpShkaff::HelpShkaff() : HelpVolume({.text = &T::Text13, .rearm = true}) {}
HelpShkaff2::HelpShkaff2() : HelpVolume({.text = &T::Text13, .hideMesh = true, .rearm = true, .stays = true}) {}
HelpCar::HelpCar() : HelpVolume({.text = &T::Text14, .parent = P::PublishedCanvas}) {}
HelpDiraPol::HelpDiraPol() : HelpVolume({.text = &T::Text22, .parent = P::PublishedCanvas}) {}
HelpSafeZona::HelpSafeZona() : HelpVolume({.text = &T::Text28, .onlyIfNoPopup = true, .hideMesh = true}) {}
// This row has no text, so the base Enter and Lookups would return at once; the overrides do the
// work.
HelpSafeZona2::HelpSafeZona2() : HelpVolume({.hideMesh = true}) {}

void HelpVolume::Start() {
    if (row_.hideMesh)
        if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (row_.rearm)
        if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) {
            box->SetEnabled(false);
            box->SetEnabled(true);
        }
}

bool HelpVolume::IsPlayer(const engine::Collider& other) { return other.gameObject().CompareTag("Player"); }

void HelpVolume::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    Enter();
    // Comes after Enter, which still uses this object to create the popup.
    if (!row_.stays) DeactivateAndDestroy(&gameObject());
}

void HelpVolume::Enter() {
    if (!row_.text) return;
    if (row_.onlyIfNoPopup) ShowInfoboxIfNone(*this, *row_.text, row_.parent);
    else ShowInfobox(*this, *row_.text, row_.parent);
}

void HelpShkaff2::OnTriggerStay(engine::Collider& other) {
    // Reads the text table anew on each call and ignores onlyIfNoPopup, so popups can pile up.
    if (IsPlayer(other)) ShowInfobox(*this, "Stay - " + *row_.text, row_.parent);
}

void HelpSafeZona2::Enter() {
    // PanelSafeZone::CloseRate looks the panel up by this name, so the two strings must agree.
    if (engine::GameObject* panel = Instantiate("UI/PanelSafeZone", Find("Canvas"))) panel->SetName("PanelSafeZone");
}

void HelpVolume::Lookups(engine::LookupBinder& l) const {
    if (!row_.text) return;
    DeclareInfobox(l, row_.parent, row_.onlyIfNoPopup);
}

void HelpSafeZona2::Lookups(engine::LookupBinder& l) const {
    l.Template("UI/PanelSafeZone").Object("Canvas");
}

}  // namespace game
