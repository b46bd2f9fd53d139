#pragma once
// The ways out of the New Year yard, both with Santa at the car: the
// grandfather's car, with its key and once the salute has sent the dog off
// ("newyearfinal"), and Santa's own car with a can of petrol ("newyearfinal2").
// And what stands in the way: the chained gates of Santa's pen (the bolt
// cutter) and the bookcase that slides aside from a button behind a book.
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>

namespace game {

// What both cars share: Santa, and whether he stands close enough to get in.
class SantaCar : public ClickItem {
public:
    static constexpr float kSantaAtTheCar = 10.f;

    engine::ObjectRef _Santa;            // set on the scene; the yard's SantaBot otherwise
    engine::ObjectRef buttonFireworks;   // the igniter
    engine::ObjectRef& _Player = Player;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    using ClickItem::ClickItem;
    bool SantaClose() const;
    void SaySaveSanta() const;
};

class NewYearCarEnd : public SantaCar {
    OLDHOUSE_TYPE(NewYearCarEnd)
public:
    NewYearCarEnd();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

class NY_CarsSanta : public SantaCar {
    OLDHOUSE_TYPE(NY_CarsSanta)
public:
    NY_CarsSanta();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

class NY_Cepi : public ClickItem {
    OLDHOUSE_TYPE(NY_Cepi)
public:
    static constexpr float kSwing = 90.f;

    engine::ObjectRef _Door1, _Door2;  // the gate's two wings
    std::string _SoundDoor;            // the sound of the gate swinging open
    engine::ObjectRef& _Player = Player;

    NY_Cepi();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

class ShkaffButton : public ClickItem {
    OLDHOUSE_TYPE(ShkaffButton)
public:
    static constexpr float kSlide = 2.6f;  // the bookcase goes down this far

    engine::ObjectRef bookHide;  // the bookcase
    int State = 0;               // 1 once it slid away

    ShkaffButton();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;
};

}  // namespace game
