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

//                                 text        parent             ifNone hide   rearm  stays
HelpShkaff::HelpShkaff() : HelpVolume({&T::Text13, P::CanvasByName, false, false, true, false}) {}
HelpShkaff2::HelpShkaff2() : HelpVolume({&T::Text13, P::CanvasByName, false, true, true, true}) {}
HelpCar::HelpCar() : HelpVolume({&T::Text14, P::PublishedCanvas, false, false, false, false}) {}
HelpDiraPol::HelpDiraPol() : HelpVolume({&T::Text22, P::PublishedCanvas, false, false, false, false}) {}
HelpSafeZona::HelpSafeZona() : HelpVolume({&T::Text28, P::CanvasByName, true, true, false, false}) {}
HelpSafeZona2::HelpSafeZona2() : HelpVolume({nullptr, P::CanvasByName, false, true, false, false}) {}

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
    if (!row_.stays) DeactivateAndDestroy(&gameObject());
}

void HelpVolume::Enter() {
    if (!row_.text) return;
    if (row_.onlyIfNoPopup) ShowInfoboxIfNone(*this, *row_.text, row_.parent);
    else ShowInfobox(*this, *row_.text, row_.parent);
}

void HelpShkaff2::OnTriggerStay(engine::Collider& other) {
    if (IsPlayer(other)) ShowInfobox(*this, "Stay - " + *row_.text, row_.parent);
}

void HelpSafeZona2::Enter() {
    if (engine::GameObject* panel = Instantiate("UI/PanelSafeZone", Find("Canvas"))) panel->SetName("PanelSafeZone");
}

}  // namespace game
