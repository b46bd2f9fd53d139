#pragma once
// The in-chapter settings panel ("UI/PanelSetup", opened by the HUD's settings
// button or key P). While it exists the game stands still (time scale 0) and
// the cursor is free; it changes the look sensitivity and leads back to the
// main menu.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace game {

// The sensitivity steps, as free functions so the arithmetic is checked alone.
// Values go in steps of 0.05 and keep two decimals (halves to even); 0.05 is
// the floor. Past 2 the plus step jumps straight to 3, the ceiling: the fine
// steps serve the range people play in, and the fastest look is one press
// beyond it.
namespace sensitivity {
inline constexpr float kStep = 0.05f;
inline constexpr float kFloor = 0.05f;
inline constexpr float kJumpAbove = 2.f;
inline constexpr float kCeiling = 3.f;

float Plus(float value);
float Minus(float value);
// "0.7", "0.75", "3": as few decimals as the value needs, at most two.
std::string Text(float value);
}  // namespace sensitivity

// The panel's template: the phone's, or the desktop's with every setting a PC player expects.
inline const char* PanelTemplate(std::string_view device) {
    return device == "mobile" ? "UI/PanelSetup" : "UI/PanelSetupDesktop";
}

class PanelSetup : public engine::Behaviour {
    OLDHOUSE_TYPE(PanelSetup)
public:
    void Lookups(engine::LookupBinder& l) const override;
    engine::ObjectRef SensText;   // "TextSensitivity": the current value
    engine::ObjectRef SensTitle;  // "TextTitleSens"
    std::string sceneName;        // the scene the panel was opened in
    // What the panel found and gives back: a menu keeps its free cursor, a
    // pause panel behind it its stopped world.
    float savedTimeScale = 1.f;
    bool cursorWasLocked = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SensPlus();
    void SensMinus();
    void CloseSetup();
    void ButtonMainMenu();

private:
    void ShowValue();
    void Remember();
    void Resume();
};

}  // namespace game
