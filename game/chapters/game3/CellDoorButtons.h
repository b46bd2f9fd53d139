#pragma once
// Chapter 3's two buttons by the cells: each slides its cell door 1.4 m along
// the world z axis and back. They answer a click, and a shot from the gun.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

namespace game {

class CellDoorButton : public ClickItem {
public:
    static constexpr float kSlide = 1.4f;

    engine::ObjectRef DoorTurma22yy0;  // the cell door this button slides
    engine::Vec3 PosDoor{0.f};         // its closed place, taken at start
    int State = 0;                     // 0 closed, 1 open

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;
    // Only a bullet of the gun works the button; the stun pistol's does not.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    CellDoorButton(const char* door, float slideZ);

private:
    const char* door_;
    float slideZ_;
};

class Button1Door : public CellDoorButton {
    OLDHOUSE_TYPE(Button1Door)
public:
    Button1Door() : CellDoorButton("DoorTurma22yy1", -kSlide) {}
};

class Button2Door : public CellDoorButton {
    OLDHOUSE_TYPE(Button2Door)
public:
    Button2Door() : CellDoorButton("DoorTurma22yy0", kSlide) {}
};

}  // namespace game
