#pragma once
// The house's two keypads. Neither has an enter key nor a reset: a code counts
// as soon as the last keys typed match it, whatever came before, and a wrong
// one only beeps.
#include "game/world/codelock/KeypadButton.h"

namespace game {

// The four-digit door code: the right code swaps the red lamp for the green
// one and lets the code door open (CodeDoors.h).
class CODE : public KeypadButton {
    OLDHOUSE_TYPE(CODE)
public:
    static constexpr size_t kDigits = 4;
    engine::ObjectRef CodeColorRed, CodeColorGreen;  // "CodeColorRed", "CodeColorGreen"
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    void Type() override;
};

// The two-digit lock: its displays show the last two keys, older on the left;
// the right code swings the door "Door_Boole_Cube_N2" open.
class CODE2 : public KeypadButton {
    OLDHOUSE_TYPE(CODE2)
public:
    static constexpr size_t kDigits = 2;
    static constexpr float kDoorTurn = 90.f;      // degrees of yaw
    static constexpr float kDoorSlide = 1.34f;    // metres along world x
    void Lookups(engine::LookupBinder& l) const override;

protected:
    void Type() override;
};

// Shows a text on the TextMesh of the named object, when both are there.
void ShowOnDisplay(const engine::Behaviour& self, std::string_view display, const std::string& text);

}  // namespace game
