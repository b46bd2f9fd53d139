/*
 * Links the pistol parts and the workbench through one global counter, VariblesGlobal::PartPistol.
 * Taking a part raises it, and the bench compares it with kPartsNeeded without spending it. The
 * bench's Start must run before its TakeObject, because it records the place to which the pistol
 * returns.
 */
#include "game/items/weapons/PistolParts.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

using Texts = VariblesGlobalText;

void PartPistol::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    DeclareInfobox(l);
}

void PartPistol::TakeObject() {
    // The old count picks the first message and the new count the second: 0 to 1 shows Text9, 1 to
    // 2 shows Text10, and a third part shows neither.
    const int before = VariblesGlobal::PartPistol++;
    if (before == 0) ShowInfobox(*this, Texts::Text9);
    if (VariblesGlobal::PartPistol == warbench::kPartsNeeded) ShowInfobox(*this, Texts::Text10);
    DeactivateAndDestroy(&gameObject());
}

void warbench::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object("gm_Pistol").Sound("Sound/metalhit");
    DeclareInfobox(l, PopupParent::PublishedCanvas, true);
}

void warbench::Start() {
    ClickItem::Start();
    gm_pistol = Find("gm_Pistol");
    if (engine::GameObject* pistol = gm_pistol.Get()) {
        // Saved before the move, since TakeObject puts the pistol back at exactly this position. A
        // pistol at height 1 waits at -99.
        PosPistol = pistol->transform().position();
        pistol->transform().SetPosition(PosPistol - engine::Vec3(0.f, kStoreDepth, 0.f));
    }
}

// Assembling happens once; more parts found later change nothing.
void warbench::TakeObject() {
    if (State == 1) return;
    if (VariblesGlobal::PartPistol >= kPartsNeeded) {
        item::PlaySound(*this, "Sound/metalhit");
        if (engine::GameObject* pistol = gm_pistol.Get()) pistol->transform().SetPosition(PosPistol);
        State = 1;
        return;
    }
    ShowInfoboxIfNone(*this, Texts::Text11, PopupParent::PublishedCanvas);
}

OLDHOUSE_CLICK_ITEM(PartPistol)
OLDHOUSE_CLICK_ITEM(warbench)

}  // namespace game
