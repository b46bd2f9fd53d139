/*
 * Counts relics as they are set on their posts and opens the way to the results at the fourth. A
 * post accepts one relic, puts a set skull in place and calls _Set on its zone, which keeps the
 * count and shows the portal. The portal then works on its own: the player's touch shows the
 * loading panel and schedules the scene change.
 */
#include "game/chapters/nightmare/Relics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"
#include "game/items/ItemRegistration.h"

namespace game {

OLDHOUSE_REGISTER(ZonaPortalV2)
OLDHOUSE_OPERATION(ZonaPortalV2, _Set)
OLDHOUSE_CLICK_ITEM(KristrajPost)
OLDHOUSE_REGISTER(NightmarePortal)

namespace {

using VG = VariblesGlobal;

constexpr const char* kRelic = "Horcrux";

}  // namespace

// ---------------------------------------------------------------- the zone

void ZonaPortalV2::Start() {
    if (VG::GameModeNightmare == 0) {
        DeactivateAndDestroy(&gameObject());
        return;
    }
    if (engine::GameObject* portal = _Portal.Get()) portal->SetActive(false);
}

void ZonaPortalV2::_Set() {
    _ColsKristraj += 1;
    // Tested for equality, so the portal is shown on the call that takes the count from 3 to 4; a
    // fifth call changes nothing.
    if (_ColsKristraj != kRelics) return;
    if (engine::GameObject* portal = _Portal.Get()) portal->SetActive(true);
}

// ---------------------------------------------------------------- a relic post

KristrajPost::KristrajPost() : ClickItem(ClickRow{.reach = 3.f, .tool = kRelic}) {}

void KristrajPost::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("_ZonaPortalV2", _ZonaPortalV2)("_PositionKristraj", _PositionKristraj)("_State", _State);
}

void KristrajPost::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Template(kSetSkull);
}

void KristrajPost::Start() {
    ClickItem::Start();
    // A zone already assigned is kept; the search through the parents fills in an unset one.
    if (!_ZonaPortalV2)
        if (auto* zone = gameObject().GetComponentInParent<ZonaPortalV2>()) _ZonaPortalV2 = zone;
}

void KristrajPost::TakeObject() {
    if (_State != 0) return;
    // Set before the rest, so a later tap returns at once and one post cannot count twice.
    _State = 1;
    // The relic is used up: the hand lets it go without putting it back.
    VG::ActionDropDown = 3;
    const engine::Transform& at = (_PositionKristraj ? *_PositionKristraj.Get() : gameObject()).transform();
    Instantiate(kSetSkull, at.position(), at.rotation());
    if (ZonaPortalV2* zone = _ZonaPortalV2.Get()) zone->_Set();
}

// ---------------------------------------------------------------- the portal

void NightmarePortal::Lookups(engine::LookupBinder& l) const {
    flow::DeclarePanelLoad(l, PopupParent::PublishedCanvas);
}

void NightmarePortal::OnTriggerEnter(engine::Collider& other) {
    if (_State != 0 || !other.gameObject().CompareTag("Player")) return;
    // Entering again during the short delay before the load finds 1 here and schedules no second
    // load.
    _State = 1;
    flow::ShowPanelLoad(*this, PopupParent::PublishedCanvas, /*named=*/true);
    flow::LoadSceneAfter(*this, kResults, kLoadAfter);
}

}  // namespace game
