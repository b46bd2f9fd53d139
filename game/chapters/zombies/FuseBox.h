#pragma once
// The zombie chapter's way out, its first half: the fuse box in the shed that
// feeds the gate's motor. A tap fits every fuse the player carries, the one in
// the hand and those in the backpack, up to what the box still lacks; a lamp on
// the box lights for each fuse fitted. With every fuse in, the gate's shut
// leaves give way to the open ones.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>
#include <vector>

namespace game {

class ZombieFuseBox : public ReachClickable<engine::Behaviour> {
    OLDHOUSE_TYPE(ZombieFuseBox)
public:
    static constexpr float kReach = 3.f;

    std::string _ItemName = "Fuse";  // the item the box takes
    int _Needed = 3;                 // fuses that open the gate
    int _Fitted = 0;
    std::vector<engine::ObjectRef> _Lamps;  // lit one by one as fuses go in
    engine::ObjectRef _GateShut;
    engine::ObjectRef _GateOpen;

    ZombieFuseBox();
    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override { _FitFuses(); }

    // Fits what the player carries; with nothing to fit, says the items must be carried.
    void _FitFuses();
    bool Complete() const { return _Fitted >= _Needed; }

private:
    void ShowLamps();
    void OpenGate();
};

}  // namespace game
