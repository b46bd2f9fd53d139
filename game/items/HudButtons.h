#pragma once
// The HUD's item buttons: drop, death counter, settings, energy drink, crouch
// and stand, and the pulsing alarm icon. Each operation is bound to its button
// on the HUD by name (engine::Button -> "ClickIco", "HumanDown", ...); away
// from the phone each also answers a key, tested every frame for going down.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string_view>

namespace engine {
class Input;
class Text;
}  // namespace engine

namespace game {

// The desktop's input while hot keys count: null on the phone and while the
// game stands still.
const engine::Input* HotKeys(const engine::Behaviour& button);
// A bound action's key went down this frame, under HotKeys' rule.
bool HotKeyDown(const engine::Behaviour& button, std::string_view action);

// Drop button (key G): the drop request of the hand protocol.
class IcoDropDown : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoDropDown)
public:
    void ClickIco();
    void Update() override;
};

// Death counter: counts "PlayerDead" events and drops what the player held.
class IcoSkull : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoSkull)
public:
    engine::Ref<engine::Text> _TextDeadth;
    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void OnDestroy() override;
    void PlayerDead();
};

// Settings button (key P): opens the settings panel, never a second one.
class IcoSetup : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoSetup)
public:
    engine::ObjectRef mPanelSetup;
    void Lookups(engine::LookupBinder& l) const override;
    void ShowSetup();
    void Update() override;
};

// Energy-drink button (key Q) with its can counter "TextBankaEnergy". The first
// can picked up creates it; drinking the last one removes it.
class IcoBankaEnergy : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoBankaEnergy)
public:
    static constexpr float kEffectSeconds = 60.f;
    engine::ObjectRef TextBankaEnergy;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void StartEnergy();

private:
    void ShowCans();
};

// The crouch and stand buttons "IcoDown" / "IcoUp" (key C toggles). Crouching
// shrinks the player's collider and lifts the drop anchor so items still land
// in front; standing puts both back and lifts the body clear of the floor.
class IcoDown : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoDown)
public:
    static constexpr float kCrouchHeight = 0.2f;
    static constexpr float kStandHeight = 1.8f;
    static constexpr float kAnchorLift = 0.7f;
    static constexpr float kStandLift = 1.f;

    engine::ObjectRef Player, FPSimpulse, icoUp, icoDown;
    bool PositionUP = true;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void HumanDown();
    void HumanUp();
};

// The alarm icon that breathes between 120 and 140 units while the player is
// watched; alarm zones create it from "UI/IcoCamera".
class IcoCamera : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoCamera)
public:
    static constexpr float kSmallest = 120.f;
    static constexpr float kLargest = 140.f;
    static constexpr float kRate = 70.f;  // units per second
    float Size = kLargest;
    float SizePlus = 0.f;
    void Fields(engine::FieldBinder& f) override { f("Size", Size)("SizePlus", SizePlus); }
    void Update() override;
};

}  // namespace game
