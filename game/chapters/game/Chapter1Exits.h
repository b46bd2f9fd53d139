#pragma once
// Chapter 1's two ways out: the car in the garage, once both front wheels are
// fitted, the petrol poured and the key in hand; and the front door, once its
// four blue padlocks are broken. Both end in "final", which plays the car or
// the walking variant by VariblesGlobal::game1_Final.
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

namespace game {

class ActionCar : public ClickItem {
    OLDHOUSE_TYPE(ActionCar)
public:
    // The fitted front wheels: standing on the car in the scene, hidden until fitted.
    engine::ObjectRef NormalCar1_FrontLeftWheel;
    engine::ObjectRef NormalCar1_FrontRightWheel;

    ActionCar();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    // Fits what is held, then says what is still missing, or drives away.
    void TakeObject() override;
    void SoundComplete();

private:
    bool Fit(std::string_view wheel, engine::ObjectRef& fitted);
};

class doorExit2Final : public ClickItem {
    OLDHOUSE_TYPE(doorExit2Final)
public:
    doorExit2Final();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override { OpenClose(); }
    // With a padlock still on the door it does nothing at all: the padlocks show why.
    void OpenClose();
};

}  // namespace game
