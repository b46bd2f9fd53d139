/*
 * Resolves a back binding to its button.
 */
#include "engine/ui/UiBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Button.h"

namespace engine {

OLDHOUSE_REGISTER(UiBack)

Button* UiBack::Target() const {
    // Only an unset reference falls back to this object; one whose object is gone gives null.
    GameObject* on = button.IsUnset() ? &gameObject() : button.Get();
    return on ? on->GetComponent<Button>() : nullptr;
}

}  // namespace engine
