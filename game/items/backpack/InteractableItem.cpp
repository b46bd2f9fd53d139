/*
 * Moves items between the world, the player's hand and the backpack. A press and release within
 * reach leads through TakeThis to _Take, which picks the hand, the backpack or an exchange. The
 * held item exists twice, as a name in VariblesGlobal::_ItemInHand and as a model under the
 * FPSHand, and the two must be set and cleared together. Items can also be placed at a random
 * spawn point whose component name is built from the item's type.
 */
#include "game/items/backpack/InteractableItem.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "game/core/ObjectDesk.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ClickRule.h"
#include "game/items/backpack/BackpackManager.h"
#include "game/player/FPSController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/death/OverlayTemplates.h"
#include "game/player/hud/CanvasFPSController.h"

namespace game {

OLDHOUSE_REGISTER(InteractableItem)
OLDHOUSE_REGISTER(InteractableItemPointSpawn)
OLDHOUSE_OPERATION(InteractableItem, TakeThis)
OLDHOUSE_OPERATION(InteractableItem, _Action)
OLDHOUSE_OPERATION(InteractableItem, _CorrectPosition)
OLDHOUSE_OPERATION(InteractableItem, _Destroy)
OLDHOUSE_OPERATION(InteractableItem, _CreateUi)
OLDHOUSE_OPERATION(InteractableItem, _DestroyUi)
OLDHOUSE_OPERATION(InteractableItem, _DestroyObjectFromHand)

namespace {
constexpr const char* kSoundHand = "E/Sounds/Item";
constexpr const char* kSoundBackpack = "E/Sounds/itemtobackpack";
constexpr const char* kHandLayer = "FPS";
}  // namespace

void InteractableItem::Fields(engine::FieldBinder& f) {
    f("ItemName", ItemName)("Ico", Ico)("_RewardSearch", _RewardSearch)("_message", _message)("_Ring", _Ring)(
        "_ChangePosition", _ChangePosition)("_NameItemInHand", _NameItemInHand)("spawnOnStart", spawnOnStart)(
        "spawnError", spawnError)("spawnPoint", spawnPoint);
}

void InteractableItem::Lookups(engine::LookupBinder& l) const {
    // The path is built as in _TakeInHand, so the model that will appear in the hand is declared
    // ahead.
    l.Template(kTemplates + NameOfItem()).Sound(kSoundHand).Sound(kSoundBackpack);
    // Only where no movement controller exists does the body go by its name.
    l.Optional().Object("FPSController");
}

const std::string& InteractableItem::NameOfItem() const {
    return ItemName.empty() ? gameObject().name() : ItemName;
}

// The movement controller's object is preferred; the search through click::FindPlayer is the
// fallback when there is none.
engine::GameObject* InteractableItem::FindMover() const {
    auto* mover = FindObjectOfType<FirstPersonController>();
    return mover ? &mover->gameObject() : click::FindPlayer(*this);
}

void InteractableItem::Start() {
    ObjectDesk::AddUnlabelled(gameObject());
    mover_ = FindMover();
    if (spawnOnStart) _SetToSpawnPoint(spawnError, spawnPoint);
}

void InteractableItem::OnPointerDown() {
    // The player may not have existed when Start ran, so an empty reference is looked up again
    // before the press is judged.
    if (!mover_) mover_ = FindMover();
    click::AcceptPress(*this, mover_, kReach, clickTime);
}

void InteractableItem::OnPointerUp() {
    // Uses the same clickTime that the press was given, so a release is judged against its own
    // press.
    if (click::ReleaseCounts(*this, mover_, kReach, clickTime)) TakeThis();
}

void InteractableItem::TakeThis() { _Take(NameOfItem()); }

void InteractableItem::_Destroy() { DeactivateAndDestroy(&gameObject()); }

void InteractableItem::_SetToSpawnPoint(const engine::Vec3& _error, std::string _NamePoint) {
    if (_NamePoint.empty()) _NamePoint = kDefaultPoint;
    // For an InteractableItem and the default name this gives "InteractableItemPointSpawn". A
    // derived type looks for points under its own type name.
    const std::string kind = type().name + _NamePoint;
    std::vector<const engine::GameObject*> candidates;
    for (const engine::GameObject* go : world().objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        for (const auto& c : go->components())
            if (c->type().name == kind) {
                candidates.push_back(go);
                // One entry per object, even with two matching components, so no point gets a
                // double chance.
                break;
            }
    }
    _ChangePosition = false;
    if (candidates.empty()) {
        engine::Log::Warning(gameObject().name() + ": no spawn point " + kind + " (" + type().name + " + " +
                             kDefaultPoint + " by default); placed at its offset from the origin");
        transform().SetPosition(_error);
        return;
    }
    // The index must stay below the count, so this relies on Range excluding its upper end: three
    // candidates need 0, 1 or 2.
    const auto* point = candidates[static_cast<size_t>(random().Range(0, static_cast<int>(candidates.size())))];
    transform().SetPosition(point->transform().position() + _error);
}

// Without a backpack, or with an empty hand, the item goes to the hand. Otherwise the backpack is
// tried first, and only its refusal makes the held item give way.
void InteractableItem::_Take(const std::string& _name) {
    if (!BackpackManager::instance || VariblesGlobal::_ItemInHand.empty()) {
        _TakeInHand(_name);
        return;
    }
    if (_TakeInBackPack(_name)) return;
    // Copied because _DestroyObjectFromHand clears the global, while the steps below still need
    // the name.
    _NameItemInHand = VariblesGlobal::_ItemInHand;
    // Say the backpack is full and includes "Key". Holding a "Key" makes that count one higher and
    // frees the hand; holding a name it lacks, other than "Energy", is refused and leads to the
    // exchange.
    if (BackpackManager::instance->AddItem(_NameItemInHand, 1)) {
        _DestroyObjectFromHand();  // the held item is in the backpack now, its model goes
    } else {
        PutHeldItemHere();
    }
    // Must follow the clearing of the hand, which would otherwise remove the new model and name as
    // well.
    _TakeInHand(_name);
}

// Before this item leaves the world: the held one appears where it lies.
void InteractableItem::PutHeldItemHere() {
    const engine::Vec3 here = transform().position();
    const engine::Quat turn = transform().rotation();
    if (engine::GameObject* put = CreateRegisteredAt(*this, kTemplates + _NameItemInHand, here))
        put->transform().SetRotation(turn);
    _DestroyObjectFromHand();
}

// The position is read before _Destroy, for the sound at the end. The code goes on using this
// object, and _name may refer to its own name, so destruction must not take effect until the call
// is over.
void InteractableItem::_TakeInHand(const std::string& _name) {
    VariblesGlobal::_ItemInHand = _name;
    const engine::Vec3 here = transform().position();
    _Destroy();
    FPSController* player = FPSController::instance.Get();
    game::FPSHand* hand = player ? player->FPSHand.Get() : nullptr;
    if (hand) {
        if (engine::GameObject* copy = CreateRegistered(*this, kTemplates + _name, &hand->gameObject())) {
            // Zero offset and no rotation relative to the hand, so the hand alone sets the pose.
            copy->transform().SetLocalPosition(engine::Vec3(0.f));
            copy->transform().SetLocalRotation(engine::IdentityQuat());
            // The copy is a model only: it must not be taken again or stop the walk.
            if (auto* item = copy->GetComponent<InteractableItem>()) {
                // Disabled first, so that the component is already inactive whenever Destroy takes
                // effect; the collider below is handled alike.
                item->SetEnabled(false);
                Destroy(item);
            }
            if (auto* box = copy->GetComponent<engine::BoxCollider>()) {
                box->SetEnabled(false);
                Destroy(box);
            }
            _ChangeLayerRecursively(copy->transform(), engine::Layers::NameToLayer(kHandLayer));
        }
    }
    if (CanvasFPSController* hud = CanvasFPSController::instance.Get()) hud->_ShowDrop();
    _CreateUi();
    CreateRegisteredAt(*this, kSoundHand, here);
}

// Destroys the item only when the backpack took it. After false it is still in place, and _Take
// relies on that to read its position.
bool InteractableItem::_TakeInBackPack(const std::string& _name) {
    CreateRegisteredAt(*this, kSoundBackpack, transform().position());
    BackpackManager* backpack = BackpackManager::instance.Get();
    const bool accepted = backpack && backpack->AddItem(_name, 1);
    if (accepted) _Destroy();
    return accepted;
}

void InteractableItem::_DestroyObjectFromHand() {
    FPSController* player = FPSController::instance.Get();
    // Walks a copy of the child list, so removing children cannot disturb the loop.
    if (game::FPSHand* hand = player ? player->FPSHand.Get() : nullptr)
        for (engine::Transform* child : std::vector(hand->transform().children()))
            DeactivateAndDestroy(&child->gameObject());
    VariblesGlobal::_ItemInHand.clear();
    if (CanvasFPSController* hud = CanvasFPSController::instance.Get()) hud->_HideDrop();
}

// Sets the whole subtree, since a model may have parts below its root that need the layer too.
void InteractableItem::_ChangeLayerRecursively(engine::Transform& transform, int layer) {
    transform.gameObject().SetLayer(layer);
    for (engine::Transform* child : transform.children()) _ChangeLayerRecursively(*child, layer);
}

}  // namespace game
