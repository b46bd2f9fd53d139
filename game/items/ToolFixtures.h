#pragma once
// Fixtures the player works with a tool in hand: the big meat cut with the
// knife, the board sawn off, screws undone with the wrench (covers fall, doors
// burst out), red cables cut with the wire cutters, blue padlocks broken with
// the bolt cutter or the blue key. A press without the tool says so instead of
// counting.
#include "game/items/ItemBase.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// Cut with the knife: the dog's meat "gm_meat" drops out below it, without pills.
class meatbig : public ClickItem {
    OLDHOUSE_TYPE(meatbig)
public:
    meatbig();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

// Sawn: the board goes and its sawn-off part "gm_wood" appears.
class Wood : public ClickItem {
    OLDHOUSE_TYPE(Wood)
public:
    engine::ObjectRef gm_wood;
    Wood();
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("gm_wood", gm_wood);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;
};

// What the last screw of a set lets go of.
enum class ScrewHolds : uint8_t {
    Cover,  // falls, vanishes 2 s later; the screw lingers hidden for a second
    Door,   // bursts away from the player with a crash; the screw goes at once
};

struct ScrewRow {
    int* counter;        // the set's count of undone screws in the global state
    const char* target;  // the scene object the set holds
    ScrewHolds holds;
    Show noTool;         // whether the wrench message waits for an earlier popup
};

// One screw of a set of four; the fourth undone lets its target go.
class ScrewFixture : public ClickItem {
public:
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;

protected:
    explicit ScrewFixture(const ScrewRow& row);
    const ScrewRow row_;
};

class screwObject : public ScrewFixture {
    OLDHOUSE_TYPE(screwObject)
public:
    screwObject();
};

class screwObject2 : public ScrewFixture {
    OLDHOUSE_TYPE(screwObject2)
public:
    screwObject2();
};

class screwObject3 : public ScrewFixture {
    OLDHOUSE_TYPE(screwObject3)
public:
    screwObject3();
};

class screwObject4 : public ScrewFixture {
    OLDHOUSE_TYPE(screwObject4)
public:
    screwObject4();
};

// A cover held by ScrewV2 screws; it falls once more than three are undone.
class Krishka : public engine::Behaviour {
    OLDHOUSE_TYPE(Krishka)
public:
    int _Cols = 0;  // screws undone so far
    void Fields(engine::FieldBinder& f) override { f("_Cols", _Cols); }
    void Start() override { _Cols = 0; }
    // Called by each screw that comes out.
    void _Detroy();

private:
    engine::Routine FallAway();
};

// A screw that falls out itself and tells its cover; a plain behaviour.
class ScrewV2 : public PlainClickItem {
    OLDHOUSE_TYPE(ScrewV2)
public:
    engine::Ref<Krishka> _Krishka;
    int _State = 0;  // 1 once undone
    ScrewV2();
    void Fields(engine::FieldBinder& f) override {
        PlainClickItem::Fields(f);
        f("_Krishka", _Krishka)("_State", _State);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override { _Action(); }
    void _Action();

private:
    engine::Routine FallOut();
};

// A red cable. What cutting it switches off belongs to the chapter, so it is
// set on the cable in the scene; a cable with nothing set is simply cut away.
// The cut's steps run in this order: flags, message, sound, lamp, sliding
// doors, event. game/chapters/README.md lists what each chapter's cables set.
class CableFixture : public ClickItem {
public:
    engine::ObjectRef CodeDoorGreen;        // the green lamp of the door a cut frees
    bool lampInScene = false;               // "CodeDoorGreen" is dark from the start...
    bool cutLightsLamp = false;             // ...and this cut lights it
    std::vector<std::string> cutSetsFlags;  // global flags the cut sets to 1 (see kCableFlags)
    bool cutSaysCamerasOff = false;         // the "cameras are off" popup
    std::string cutSound;                   // a sound template, or none
    std::vector<std::string> cutSlides;     // objects that slide at the cut...
    std::vector<engine::Vec3> cutSlideBy;   // ...each by its world offset
    std::string cutEvent;                   // raised through the event registry, e.g. "SwitchOffAlarms"

    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;

protected:
    explicit CableFixture(float removalDelay);

private:
    void Cut();
    float removalDelay_;
};

// Hidden for a second before it goes.
class RedCabel : public CableFixture {
    OLDHOUSE_TYPE(RedCabel)
public:
    RedCabel() : CableFixture(1.f) {}
};

// Gone at once.
class RedCabel2 : public CableFixture {
    OLDHOUSE_TYPE(RedCabel2)
public:
    RedCabel2() : CableFixture(0.f) {}
};

// A blue padlock of chapter 1; the fourth one broken knocks the boards loose.
class lockAB1 : public ClickItem {
    OLDHOUSE_TYPE(lockAB1)
public:
    static constexpr int kPadlocks = 4;
    int State = 0;  // 1 once broken
    lockAB1();
    void Fields(engine::FieldBinder& f) override {
        ClickItem::Fields(f);
        f("State", State);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
};

}  // namespace game
