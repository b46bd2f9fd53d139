/*
 * Drives what the player sees of the held item and how it leaves the hand. BindItems and
 * BindCounter collect the references first; Run then takes one row a frame, shows its part, and
 * after that either withdraws it or drops it. VariblesGlobal::ActionDropDown carries the request:
 * 0 is idle, 1 or more asks for a drop, and 3 marks the item as used up. The branches that finish
 * a request set it back to 0, so it is carried out once. Put-back items and new copies are handed
 * to DropFall for the way down.
 */
#include "game/items/hand/HeldView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/MeHuman.h"
#include "game/items/hand/DropFall.h"

#include <string>

namespace game::hand {
namespace {

// Every call compares first, so a HUD that stays the same costs no state change.
void Show(const engine::ObjectRef& object, bool shown) {
    // An empty or dead reference is passed over, so callers need not check whether the scene has
    // the object.
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void ShowCount(engine::Text* text, int count) {
    if (!text) return;
    std::string value = std::to_string(count);  // short enough to stay off the heap
    if (text->text != value) text->text = std::move(value);
}

// A descendant by name at any depth, switched off or not.
engine::Transform* FindDescendant(const engine::Transform& root, std::string_view name) {
    // Depth first: a child's whole subtree is searched before its next sibling, so with duplicate
    // names the first in that order wins.
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void HeldView::BindItems(const Need& need) {
    // The rig keeps its held models switched off under the hand, where a scene
    // lookup (active objects only) cannot see them: look in the hand first. The
    // two wheels share a model: find every model first, hide them after.
    const engine::GameObject* palm = hand_.MyHand.Get();
    // The hand is searched at any depth; need, which notes a missing object, is asked only when
    // the hand has no such model.
    auto heldModel = [&](std::string_view name) -> engine::GameObject* {
        if (palm)
            if (engine::Transform* found = FindDescendant(palm->transform(), name)) return &found->gameObject();
        return need(name);
    };
    for (const ItemRow& row : ItemRows()) {
        const size_t i = RowIndex(row);
        if (!row.held.heldModel.empty()) heldModels_[i] = heldModel(row.held.heldModel);
        // World items of other chapters are simply absent.
        if (!row.held.worldItem.empty()) worldItems_[i] = hand_.Find(row.held.worldItem);
    }
    // Reads heldModels_ through HeldModel, so it has to follow the loop that fills them.
    if (engine::GameObject* tablet = HeldModel(ItemRowOf("Code")))
        if (engine::Transform* text = tablet->transform().Find("FPS_textcode"))
            codeText_ = text->gameObject().GetComponent<engine::TextMesh>();
    for (const auto& model : heldModels_) Show(model, false);
}

void HeldView::BindCounter() {
    if (engine::GameObject* count = hand_.Find("IcoBulletText")) bulletCount_ = count->GetComponent<engine::Text>();
}

// Picks the object a drop returns to the world. Null means there is nothing to move, and DropPart
// then leaves the world as it is.
engine::GameObject* HeldView::WorldItem(const ItemRow& row) const {
    switch (row.held.putBack) {
        case PutBack::Named: return worldItems_[RowIndex(row)].Get();
        case PutBack::AxeField: return hand_.gm_axe.Get();
        case PutBack::MolotokField: return hand_.gm_molotok.Get();
        default: return nullptr;  // consumables come back as new copies
    }
}

// Without an FPSimpulse object the item is released at the hand controller's own position.
engine::Vec3 HeldView::DropAnchor() const {
    const engine::GameObject* anchor = hand_.FPSimpulse.Get();
    return anchor ? anchor->transform().position() : hand_.transform().position();
}

// ---------------------------------------------------------------- the frame

void HeldView::Run(const ItemRow* row) {
    if (!row) {
        EmptyHand();
        return;
    }
    // Watch throws away what a NameWatch has remembered, so it is called only on a change of row;
    // calling it every frame would force a fresh search every frame.
    if (row != watchedRow_) {
        watchedRow_ = row;
        withdrawnBy_.Watch(row->held.withdrawnBy);
        worldItemAgain_.Watch(row->held.worldItem);
    }
    // Showing comes before the two checks below, so a withdrawal or drop in the same frame has the
    // last word and leaves the model hidden.
    ShowPart(*row);
    // Withdrawal wins over a pending drop and clears the request, so an item already placed in the
    // world is not put back a second time.
    if (Withdrawn(*row))
        Withdraw(*row);
    else if (VariblesGlobal::ActionDropDown >= 1)
        DropPart(*row);
}

void HeldView::EmptyHand() {
    Show(hand_.MyHand, false);
    Show(hand_.IcoDropDown, false);
    // A request made with nothing in hand is discarded here, so it cannot drop the next item
    // picked up.
    VariblesGlobal::ActionDropDown = 0;
    hand_.AnimT2.clear();
}

void HeldView::ShowPart(const ItemRow& row) {
    Show(hand_.IcoDropDown, true);
    // The skull is an instance made on demand, not a model from the rig, so the hand and
    // heldModels_ are left alone.
    if (row.held.extra == Extra::Horcrux) {
        HoldSkull();
        return;
    }
    const size_t i = RowIndex(row);
    Show(hand_.MyHand, true);
    Show(heldModels_[i], true);
    hand_.SetAnimate(row.held.pose);
    switch (row.held.extra) {
        case Extra::Pistol:
            Show(hand_.IcoShoot, true);
            Show(hand_.IcoBullet, true);
            ShowCount(bulletCount_.Get(), VariblesGlobal::Ammo);
            break;
        case Extra::GunSMG:
            Show(hand_.IcoShoot, true);
            Show(hand_.IcoBullet, true);
            Show(hand_.IcoAim, true);
            ShowCount(bulletCount_.Get(), VariblesGlobal::Ammo2);
            break;
        case Extra::Dinamit:
            // Stays disabled while the dynamite is held; DropPart enables it again.
            if (hand_.Ruka) hand_.Ruka->SetEnabled(false);
            break;
        case Extra::Code:
            if (engine::TextMesh* text = codeText_.Get(); text && text->text != VariblesGlobal::CODEnumberGenerate)
                text->text = VariblesGlobal::CODEnumberGenerate;
            break;
        case Extra::Meat:
            // The dog walks to where the meat is said to be while the player carries it.
            if (engine::GameObject* meat = worldItems_[i].Get()) {
                meat->SetActive(false);
                meat->transform().SetPosition(VariblesGlobal::game2_meatCoor);
            }
            break;
        case Extra::Wood:
            // The sawn board may have been replaced since the controller started.
            worldItemAgain_.Refind(hand_.world(), worldItems_[i]);
            Show(worldItems_[i], false);
            break;
        default: break;
    }
}

void HeldView::HoldSkull() {
    // Called every frame, so a live skull ends the call here; otherwise a new one would be made
    // each time.
    if (hand_.gm_SkullKrestraj) return;
    engine::GameObject* skull = hand_.Instantiate(kSkullInHand, hand_._BoneHand.Get());
    if (!skull) return;
    skull->transform().SetLocalPosition({0.4f, -0.3f, 0.8f});
    skull->transform().SetLocalEulerAngles({0.f, -150.f, 0.f});
    hand_.gm_SkullKrestraj = skull;
}

// Tells whether the item's use has already taken it. Rows with no withdrawal rule leave the hand
// only through a drop.
bool HeldView::Withdrawn(const ItemRow& row) {
    switch (row.held.withdrawal) {
        case Withdrawal::PetrolPoured: return VariblesGlobal::carBenzin != 0;
        case Withdrawal::ObjectExists: return withdrawnBy_.Exists(hand_.world());
        default: return false;
    }
}

// The item's use already put its counterpart into the world; nothing comes back.
void HeldView::Withdraw(const ItemRow& row) {
    Show(hand_.IcoDropDown, false);
    VariblesGlobal::ActionDropDown = 0;
    Show(hand_.MyHand, false);
    Show(heldModels_[RowIndex(row)], false);
    // SelectObjectOld keeps its value, so the next Selection::Take sees a change and returns this
    // row once more.
    VariblesGlobal::SelectObject.clear();
    hand_.AnimT2.clear();
}

void HeldView::DropPart(const ItemRow& row) {
    Show(hand_.IcoDropDown, false);
    if (row.held.extra == Extra::Horcrux) {
        DropSkull();
        return;
    }
    Show(hand_.MyHand, false);
    Show(heldModels_[RowIndex(row)], false);
    // Read before the request is cleared on the next line. It matters only for consumables; other
    // items go back to the world whatever the number.
    const bool usedUp = VariblesGlobal::ActionDropDown == 3;
    VariblesGlobal::ActionDropDown = 0;
    hand_.AnimT2.clear();

    if (row.held.consumable()) {
        if (usedUp) {
            // Both names are cleared together so that Selection::Take finds them equal and neither
            // plays the put sound nor asks for another drop.
            VariblesGlobal::SelectObject.clear();
            VariblesGlobal::SelectObjectOld.clear();
        } else {
            // Consumables have two kinds of copy: CandleCopy rows use the candle, and the
            // remaining ones the gold pumpkin. An empty path drops nothing.
            const std::string& copy = row.held.putBack == PutBack::CandleCopy ? hand_._LoadCandle : hand_._LoadGoldPumpkin;
            if (!copy.empty())
                if (engine::GameObject* dropped = hand_.Instantiate(copy, DropAnchor(), engine::IdentityQuat()))
                    DropFall::Start(*dropped);
        }
        return;
    }

    const Extra extra = row.held.extra;
    if (extra == Extra::Pistol || extra == Extra::GunSMG) {
        Show(hand_.IcoShoot, false);
        Show(hand_.IcoBullet, false);
        if (extra == Extra::GunSMG) Show(hand_.IcoAim, false);
    }
    if (extra == Extra::Dinamit && hand_.Ruka) hand_.Ruka->SetEnabled(true);
    if (engine::GameObject* back = WorldItem(row)) {
        // The item is switched on and moved before Start, because the fall is measured from its
        // position at that moment and from its colliders.
        back->SetActive(true);
        back->transform().SetPosition(DropAnchor() + row.held.dropOffset);
        DropFall::Start(*back);
    }
}

void HeldView::DropSkull() {
    // The skull in the hand is always removed. With a request of 3 nothing replaces it; with 1 or
    // 2 a separate world skull appears at the drop anchor and falls.
    if (engine::GameObject* skull = hand_.gm_SkullKrestraj.Get()) hand_.DeactivateAndDestroy(skull);
    hand_.gm_SkullKrestraj.Reset();
    if (VariblesGlobal::ActionDropDown == 3) {
        VariblesGlobal::SelectObject.clear();
        VariblesGlobal::SelectObjectOld.clear();
    } else if (engine::GameObject* skull = hand_.Instantiate(kSkullInWorld)) {
        skull->transform().SetPosition(DropAnchor());
        DropFall::Start(*skull);
    }
    // Cleared last because the branch above still needs to tell 3 from the other requests.
    VariblesGlobal::ActionDropDown = 0;
}

}  // namespace game::hand
