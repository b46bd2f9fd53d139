#pragma once
// Chapter 2's ways on and out: the boat (with its paddle in hand), the broken
// ladder that a hammer and nails repair into the long one, and the hole in the
// floor that the sawn board bridges.
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

namespace game {

class canoe : public ClickItem {
    OLDHOUSE_TYPE(canoe)
public:
    canoe();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;
    void SoundComplete();
};

class ladderBroken : public ClickItem {
    OLDHOUSE_TYPE(ladderBroken)
public:
    engine::ObjectRef ladderLong;  // "ladderLong811u82", hidden until the repair

    ladderBroken();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    // The hammer stays in the hand and the nails are not used up.
    void TakeObject() override;

protected:
    bool PressHandled() override;
    bool ReleaseBlocked() override { return !ToolsHeld(); }

private:
    static bool ToolsHeld();
};

// On the hole: its own mesh is the gap; the laid board is "set_wood".
class ActionWood : public ClickItem {
    OLDHOUSE_TYPE(ActionWood)
public:
    engine::ObjectRef set_wood;

    ActionWood();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;

protected:
    // The board in hand is noted from anywhere; the release must be within reach.
    bool PressHandled() override;
};

}  // namespace game
