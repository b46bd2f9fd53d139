#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(Button)

void Button::Click() {
    if (!operation.empty()) {
        GameObject* on = target.IsUnset() ? &gameObject() : target.Get();
        Component* found = nullptr;
        if (on)
            for (const auto& c : on->components())
                if (component.empty() ? FindOperation(c->type(), operation) != nullptr : c->type().name == component) {
                    found = c.get();
                    break;
                }
        if (found)
            CallOperation(*found, operation);
        else
            Log::Warning("UI: button \"" + gameObject().Path() + "\": " +
                         (on ? "object \"" + on->Path() + "\" has no " +
                                   (component.empty() ? "component offering \"" + operation + "\""
                                                      : "component \"" + component + "\"")
                             : std::string("its target object is gone")) +
                         "; the click does nothing");
    }
    if (onClick) onClick();
}

}  // namespace engine
