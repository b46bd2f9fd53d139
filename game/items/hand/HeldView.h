#pragma once
// The held item: for the row the selection step chose, show its model in the
// hand with its pose and HUD pieces, withdraw it once its use has taken it
// into the world, or carry out a pending drop by putting its world item back
// at the drop anchor (or a new copy, for the consumables).
#include "engine/core/Object.h"
#include "game/items/ItemTable.h"
#include "game/items/hand/NameWatch.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
class TextMesh;
}  // namespace engine

namespace game {
class MeHuman;
}

namespace game::hand {

class HeldView {
public:
    explicit HeldView(MeHuman& hand)
        : hand_(hand), heldModels_(ItemRows().size()), worldItems_(ItemRows().size()) {}

    // A scene object the hand needs; noted as missing when the scene has none.
    using Need = std::function<engine::GameObject*(std::string_view)>;
    // The held models (hidden from now on), the world items and the code tablet's text.
    void BindItems(const Need& need);
    // The bullet counter, found before its icon is hidden.
    void BindCounter();

    // The branch of the row (null: the empty hand), run once a frame.
    void Run(const ItemRow* row);

    engine::GameObject* HeldModel(const ItemRow& row) const { return heldModels_[RowIndex(row)].Get(); }
    engine::GameObject* WorldItem(const ItemRow& row) const;

private:
    void EmptyHand();
    void ShowPart(const ItemRow& row);
    bool Withdrawn(const ItemRow& row);
    void Withdraw(const ItemRow& row);
    void DropPart(const ItemRow& row);
    void HoldSkull();
    void DropSkull();
    engine::Vec3 DropAnchor() const;

    MeHuman& hand_;
    // By row.
    std::vector<engine::ObjectRef> heldModels_;
    std::vector<engine::ObjectRef> worldItems_;  // the named ones
    engine::Ref<engine::Text> bulletCount_;   // "IcoBulletText"
    engine::Ref<engine::TextMesh> codeText_;  // "FPS_textcode" on the held code tablet
    // The names the held row asks for every frame, watched instead of searched for.
    const ItemRow* watchedRow_ = nullptr;
    NameWatch withdrawnBy_;
    NameWatch worldItemAgain_;
};

}  // namespace game::hand
