#pragma once
// Menus by keyboard and gamepad: one focused button among the buttons a player
// can reach on the front-most canvas, moved by screen position (arrows, d-pad,
// stick), in reading order (Tab), or to whatever the mouse hovers. Holding a
// direction repeats after a short delay, the way menus usually feel.
//
// The navigator only decides; the UI system gathers the targets, reads the
// devices into a NavInput, presses what it answers and draws the ring.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <span>

namespace engine {

struct FocusTarget {
    Ref<Button> button;
    UiRect rect;          // screen pixels, from the bottom-left
    bool isBack = false;  // what Escape presses: never where the focus lands by itself
};

enum class NavDirection { Up, Down, Left, Right };

// One frame of menu input, whatever device it came from.
struct NavInput {
    std::optional<NavDirection> held;  // the direction held this frame, if any
    int tab = 0;                       // +1 Tab, -1 Shift+Tab
    bool submit = false;               // Enter, the gamepad's A
    std::optional<Vec2> hover;         // where the mouse moved to this frame
    float deltaTime = 0.f;             // real seconds, so a paused game still navigates
};

class FocusNavigator {
public:
    static constexpr float kRepeatDelay = 0.45f;
    static constexpr float kRepeatInterval = 0.12f;

    // The nearest target from `from` in that direction (distance along it, with
    // sideways distance weighing double), or -1 when there is none that way.
    static int Neighbour(std::span<const FocusTarget> targets, int from, NavDirection direction);
    // The target `step` places on in reading order (top row first, left to right), wrapping.
    static int InReadingOrder(std::span<const FocusTarget> targets, int from, int step);
    // Where the focus starts on a screen: the first target in reading order that
    // is not the back button (a Back in the corner would otherwise come first).
    static int First(std::span<const FocusTarget> targets);

    // Applies a frame of input; returns the button to press, if any. A focus
    // that is no longer among the targets (its panel closed or was covered)
    // moves to the first target of what is in front now.
    Button* Step(std::span<const FocusTarget> targets, const NavInput& input);

    Button* focused() const { return focused_.Get(); }
    // The focused target's index, or -1.
    int FocusedIndex(std::span<const FocusTarget> targets) const;
    void Focus(Button* button) {
        focused_ = button;
        hadFocus_ = button != nullptr;
    }
    void Clear() { focused_ = nullptr; hadFocus_ = false; }

private:
    void Move(std::span<const FocusTarget> targets, int index);

    Ref<Button> focused_;
    bool hadFocus_ = false;  // something was focused (and shown) before
    std::optional<NavDirection> heldBefore_;
    float repeatIn_ = 0.f;
};

}  // namespace engine
