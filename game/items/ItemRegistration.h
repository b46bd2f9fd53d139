#pragma once
// For the .cpp files that register clickable items, and for them only.
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"

// Registers a clickable item and offers its action and the press-and-release
// shortcut to data (buttons, animation events).
#define OLDHOUSE_CLICK_ITEM(T)        \
    OLDHOUSE_REGISTER(T)              \
    OLDHOUSE_OPERATION(T, TakeObject) \
    OLDHOUSE_OPERATION(T, _ClickAction)
