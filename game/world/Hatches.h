#pragma once
// Leaves that do not swing about their vertical axis: the floor hatch that
// adversaries bump open and shut, the padlocked hatch, and the grate that
// only a crowbar forces.
#include "engine/core/Object.h"
#include "game/items/ClickObjects.h"
#include "game/items/ClickRule.h"
#include "game/world/DoorKit.h"

#include <string>

namespace game {

// Turns about its own x axis. A locked one ignores clicks (no key opens it);
// every adversary contact flips it, whatever its pose.
class DoorV2 : public ClickObjects {
    OLDHOUSE_TYPE(DoorV2)
public:
    engine::ObjectRef Player;
    bool Lock = false;
    bool Open = false;
    float Angle = 90.f;
    float AngleX = 0.f;       // closed pitch, taken at start
    float clickTime = click::kNeverPressed;

    void Fields(engine::FieldBinder& f) override { f("Lock", Lock)("Open", Open)("Angle", Angle); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void _ClickAction() override {
        OnPointerDown();
        OnPointerUp();
    }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OpenClose();

private:
    door::Hinge hinge_{door::Axis::Pitch};
};

// Turns about its own z axis, held by the padlock _Zamok until the player
// comes with the key; the key takes the padlock off for good.
class DoorLuk : public engine::Behaviour {
    OLDHOUSE_TYPE(DoorLuk)
public:
    engine::ObjectRef Player;
    bool Lock = false;
    std::string LockNameKey;
    bool Open = false;
    float Angle = 90.f;
    engine::ObjectRef _Zamok;
    float AngleZ = 0.f;       // closed roll, taken at start
    float clickTime = click::kNeverPressed;

    void Fields(engine::FieldBinder& f) override {
        f("Lock", Lock)("LockNameKey", LockNameKey)("Open", Open)("Angle", Angle)("_Zamok", _Zamok);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OpenClose();

private:
    door::Hinge hinge_{door::Axis::Roll};
};

// A grate the crowbar levers open: it tips by Angle about its x axis, drops
// 0.62 m, stops blocking and is gone 2 s after it was first forced.
class DoorReshetka : public ClickObjects {
    OLDHOUSE_TYPE(DoorReshetka)
public:
    engine::ObjectRef Player;
    bool Open = false;
    float Angle = 90.f;
    float AngleX = 0.f;       // closed pitch, taken at start
    float clickTime = click::kNeverPressed;
    int _State = 0;           // 1 once the removal is under way

    void Fields(engine::FieldBinder& f) override { f("Open", Open)("Angle", Angle); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void _ClickAction() override {
        OnPointerDown();
        OnPointerUp();
    }
    void OpenClose();

private:
    engine::Routine RemoveLater();
    door::Hinge hinge_{door::Axis::Pitch};
};

}  // namespace game
