/*
 * Clicks and bullets both end in TakeObject, which flips State and places the door from it. Start
 * must have found the door and stored PosDoor first; without a door the button still flips and
 * plays its sound.
 */
#include "game/chapters/game3/CellDoorButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "game/items/ItemRegistration.h"

namespace game {

CellDoorButton::CellDoorButton(const char* door, float slideZ)
    : ClickItem(ClickRow{.reach = 3.f, .described = false}), door_(door), slideZ_(slideZ) {}

void CellDoorButton::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("DoorTurma22yy0", DoorTurma22yy0)("PosDoor", PosDoor)("State", State);
}

void CellDoorButton::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object(door_).Sound("Sound/SoundDoor2");
}

void CellDoorButton::Start() {
    ClickItem::Start();
    DoorTurma22yy0 = Find(door_);
    if (const engine::GameObject* door = DoorTurma22yy0.Get()) PosDoor = door->transform().position();
}

void CellDoorButton::TakeObject() {
    State = State == 0 ? 1 : 0;
    // Both places are worked out from PosDoor, so no error builds up over many presses. With z 5
    // and a slide of -1.4, the door goes to 3.6 and then back to exactly 5.
    if (engine::GameObject* door = DoorTurma22yy0.Get())
        door->transform().SetPosition(State == 1 ? PosDoor + engine::Vec3(0.f, 0.f, slideZ_) : PosDoor);
    item::PlaySound(*this, "Sound/SoundDoor2");
}

void CellDoorButton::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("bullet") && item::Holding("GunSMG")) TakeObject();
}

OLDHOUSE_CLICK_ITEM(Button1Door)
OLDHOUSE_CLICK_ITEM(Button2Door)

}  // namespace game
