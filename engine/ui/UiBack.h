#pragma once
// What Escape (or a gamepad's B) means on a screen layer: it presses `button`
// (the button on this object when unset). The front-most canvas that takes the
// pointer decides, and within it the back binding drawn last, so a panel laid
// over its screen answers before the screen does.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;

class UiBack : public Component {
    OLDHOUSE_TYPE(UiBack)
public:
    ObjectRef button;
    void Fields(FieldBinder& f) override { f("button", button); }

    // The button Escape presses, or null when it is gone.
    Button* Target() const;
};

}  // namespace engine
