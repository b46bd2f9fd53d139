/*
 * Gives the small usable things of the house their effects. The clickable ones declare the names
 * they need in Lookups and do their work in TakeObject; the two zones find their objects in Start
 * and then act on trigger events, for the player's collider alone. VariblesGlobal::Money joins the
 * coins to the dispenser: one adds to it, the other checks it and takes the price out.
 */
#include "game/world/breakables/Contraptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "game/core/TimedBehaviours.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/HudButtons.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

using Texts = VariblesGlobalText;

namespace {
// Goes by the tag, so an adult or a loose thing crossing a zone has no effect unless it is tagged
// "Player".
bool IsPlayer(const engine::Collider& other) { return other.gameObject().tag() == "Player"; }
}  // namespace

// ---------------------------------------------------------------- boards

WoodBreak::WoodBreak()
    : ClickItem({.reach = 5.f, .tool = "Axe", .noTool = {Show::Always, &Texts::Text18, PopupParent::PublishedCanvas}}) {}

void WoodBreak::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound("Sound/breakwood");
}

void WoodBreak::TakeObject() {
    // Boards already knocked out must not get a second body or another timer.
    if (_State == 1) return;
    _State = 1;
    engine::GameObject& boards = gameObject();
    item::GiveBody(boards);
    // As a trigger the box no longer holds the player back, so the way is open while the boards
    // are still falling.
    if (auto* box = boards.GetComponent<engine::BoxCollider>()) box->SetTrigger(true);
    boards.AddComponent<game::Destroy>()->DestroyTimer = kVanishAfter;
    item::PlaySound(*this, "Sound/breakwood");
}

// ---------------------------------------------------------------- coins and the dispenser

Dollar::Dollar() : ClickItem({}) {}

void Dollar::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound("Sound/SoundAction");
    DeclareInfobox(l);
}

void Dollar::TakeObject() {
    ShowInfobox(*this, Texts::Text68);
    // Pays for two drinks: with 3 coins in hand Money becomes 13, and two purchases at 5 bring it
    // back to 3.
    VariblesGlobal::Money += kCoins;
    item::PlaySound(*this, "Sound/SoundAction");
    item::HideThenDestroy(*this, gameObject(), 1.f);
}

VendingVoda::VendingVoda() : ClickItem({.described = false}) {}

void VendingVoda::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound("Sound/SoundVending").Optional().Object("TextBankaEnergy").Optional().Object("IcoBankaEnergy");
    l.Template("UI/IcoBankaEnergy");
    DeclareInfobox(l, PopupParent::CanvasByName, true);
}

void VendingVoda::TakeObject() {
    // Stock is checked before money, so a player without coins at an empty dispenser reads Text71
    // and not Text67. A scene may set Cols, and a negative value counts as empty too.
    if (Cols <= 0) {
        ShowInfoboxIfNone(*this, Texts::Text71);
        return;
    }
    // Exactly 5 coins are enough and leave 0; with 4 nothing changes. This check is what keeps the
    // subtraction below from taking Money under zero.
    if (VariblesGlobal::Money < kPrice) {
        ShowInfoboxIfNone(*this, Texts::Text67);
        return;
    }
    item::PlaySound(*this, "Sound/SoundVending");
    --Cols;
    VariblesGlobal::Money -= kPrice;
    ++VariblesGlobal::BankaEnergy;
    // Comes after the increment, so the number shown includes the drink just bought.
    item::ShowCount(*this, "TextBankaEnergy", VariblesGlobal::BankaEnergy);
    // StateMessage is set only when the call reports success. If it does not, the explanation is
    // tried again with the next drink.
    if (StateMessage == 0 && ShowInfoboxIfNone(*this, Texts::Text57)) StateMessage = 1;
    item::EnsureHudButton(*this, "UI/IcoBankaEnergy", "IcoBankaEnergy");
}

// ---------------------------------------------------------------- sandwich

EatSandvich::EatSandvich() : ClickItem({.described = false}) {}

void EatSandvich::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Sound("Sound/SoundComplete");
}

void EatSandvich::TakeObject() {
    VariblesGlobal::Achievement5 = 1;
    item::PlaySound(*this, "Sound/SoundComplete");
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- shaft

void Ventilyaciya::Start() {
    // Without "icoDownUp" the reference stays empty: the shaft still sets its flag, but _AutoSit
    // then has no effect.
    if (engine::GameObject* buttons = Find("icoDownUp")) _IcoDown = buttons->GetComponent<IcoDown>();
}

void Ventilyaciya::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Set whether or not _AutoSit is on; OnTriggerExit puts it back to 0.
    VariblesGlobal::tCanvasUpDown = 1;
    if (IcoDown* crouch = _IcoDown.Get(); crouch && _AutoSit) crouch->HumanDown();
}

void Ventilyaciya::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    VariblesGlobal::tCanvasUpDown = 0;
    if (IcoDown* crouch = _IcoDown.Get(); crouch && _AutoSit) crouch->HumanUp();
}

// ---------------------------------------------------------------- waking zone

void ZoneActivateParents::Start() {
    // Only the renderer is switched off. The zone object stays active, so walking in still counts.
    if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    // Both references are kept for OnTriggerEnter, so waking the adults needs no second search by
    // name. A scene may hold just one of them: an empty reference is passed over here and there.
    GrandPA = Find("GrandPA");
    GrandMA = Find("GrandMA");
    for (const engine::ObjectRef& adult : {GrandPA, GrandMA})
        if (engine::GameObject* go = adult.Get()) go->SetActive(false);
}

void ZoneActivateParents::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    for (const engine::ObjectRef& adult : {GrandPA, GrandMA})
        if (engine::GameObject* go = adult.Get()) go->SetActive(true);
    // The zone has done its work after one entry and goes, so the adults are woken once.
    DeactivateAndDestroy(&gameObject());
}

// A new class in these sources needs a line here as well: clickable things use the first macro,
// plain behaviours the second.
OLDHOUSE_CLICK_ITEM(WoodBreak)
OLDHOUSE_CLICK_ITEM(Dollar)
OLDHOUSE_CLICK_ITEM(VendingVoda)
OLDHOUSE_CLICK_ITEM(EatSandvich)
OLDHOUSE_REGISTER(Ventilyaciya)
OLDHOUSE_REGISTER(ZoneActivateParents)

}  // namespace game
