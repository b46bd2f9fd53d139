#pragma once
// An item lying in a bot chapter: tapped within reach (a click on the desktop)
// it goes into the hand, or, while the hand is busy, into the backpack. Its
// name is also its template: "E/Objects/" + name is what appears in the hand.
//
// This scheme keeps the held item in VariblesGlobal::_ItemInHand and never
// touches the classic chapters' SelectObject.
//
// A full backpack and a busy hand: the held item goes into the backpack when
// the backpack has its name (another of a kind always fits) and the new item
// takes the hand; otherwise the two trade places, the held one put down where
// the new one lay. Either way nothing is lost and the hand holds one model.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace game {

class InteractableItem : public engine::Behaviour {
    OLDHOUSE_TYPE(InteractableItem)
public:
    static constexpr float kReach = 3.f;
    static constexpr const char* kTemplates = "E/Objects/";
    static constexpr const char* kDefaultPoint = "PointSpawn";

    // The item's name, and so its template; the object's name when left empty.
    std::string ItemName;
    std::string Ico;  // its icon (scene data)
    bool _RewardSearch = false;
    engine::ObjectRef _message;
    engine::ObjectRef _Ring;
    bool _ChangePosition = true;
    std::string _NameItemInHand;
    // Scene data: put the item on a spawn point of its kind when the scene starts.
    bool spawnOnStart = false;
    engine::Vec3 spawnError{0.f};
    std::string spawnPoint;  // empty: "PointSpawn"
    float clickTime = -1.0e9f;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    // Hooks a chapter's item may fill; here they do nothing.
    void _Action() {}
    void _SetSpawn(const std::string& /*_NamePoint*/) {}
    void _CorrectPosition() {}
    virtual void _CreateUi() {}
    void _DestroyUi() {}
    // The bot's catch asks for the held item back; this scheme keeps it.
    engine::GameObject* _DropObjectFromHand() { return nullptr; }

    virtual void _Destroy();
    // On a random spawn point of this kind, offset by _error; at _error itself
    // (from the world origin) when the scene has none.
    void _SetToSpawnPoint(const engine::Vec3& _error, std::string _NamePoint);
    void _Take(const std::string& _name);
    void _TakeInHand(const std::string& _name);
    bool _TakeInBackPack(const std::string& _name);
    void _DestroyObjectFromHand();
    static void _ChangeLayerRecursively(engine::Transform& transform, int layer);

    // The name _Take uses: ItemName, or the object's name.
    const std::string& NameOfItem() const;
    // Taps and bound buttons take the item under its own name.
    void TakeThis();

private:
    engine::GameObject* FindMover() const;
    // The full-backpack case: the held item trades places with this one.
    void PutHeldItemHere();
    engine::ObjectRef mover_;
};

// Where items of the default kind may be placed (InteractableItem + "PointSpawn").
class InteractableItemPointSpawn : public engine::Behaviour {
    OLDHOUSE_TYPE(InteractableItemPointSpawn)
};

}  // namespace game
