/*
 * Puts a named find into the hand by writing its name to VariblesGlobal::SelectObject, then
 * removes the tapped object; both finds share this path and differ only in name and desk text.
 */
#include "game/chapters/halloween/Pickups.h"

#include "engine/core/GameObject.h"
#include "game/core/ObjectDesk.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

HeldFind::HeldFind(const char* selectName, const std::string* desk)
    : ClickItem(ClickRow{.reach = 3.f, .described = false}), selectName_(selectName), desk_(desk) {}

void HeldFind::Start() {
    ClickItem::Start();
    ObjectDesk& desk = ObjectDesk::AddUnlabelled(gameObject());
    // Read at start rather than in the constructor, so the label is what the text table holds by
    // then.
    if (desk_) desk.Desk = *desk_;
}

void HeldFind::TakeObject() {
    if (item::Holding(selectName_)) return;
    VariblesGlobal::SelectObject = selectName_;
    DeactivateAndDestroy(&gameObject());
}

ObjectsCandle::ObjectsCandle() : HeldFind("Candle", nullptr) {}
ObjectsPumpkin::ObjectsPumpkin() : HeldFind("GoldPumpkin", &VariblesGlobalText::Text106) {}

OLDHOUSE_CLICK_ITEM(ObjectsCandle)
OLDHOUSE_CLICK_ITEM(ObjectsPumpkin)

}  // namespace game
