/*
 * Carries out a button's click by finding a component on the target object and calling the named
 * operation on it, then running the code listener. CheckBinding applies the same search rules to
 * bare type lists, so the two must change together. Problems are reported as text, a warning from
 * Click and a returned message from CheckBinding.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

OLDHOUSE_REGISTER(Button)

void Button::Click() {
    if (!operation.empty()) {
        // An unset target means the button's own object; one that was set but no longer resolves
        // gives null and leads to the warning below.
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
    // Runs even when the bound operation was not found, since the two are independent.
    if (onClick) onClick();
}

std::optional<std::string> Button::CheckBinding(const std::string& targetPath,
                                                const std::vector<const TypeInfo*>& targetTypes) const {
    if (operation.empty()) return std::nullopt;  // code listens through onClick
    const std::string target = "object \"" + targetPath + "\"";
    if (component.empty()) {
        // With no component named, one type offering the operation is enough, as Click also takes
        // the first that does.
        for (const TypeInfo* t : targetTypes)
            if (FindOperation(*t, operation)) return std::nullopt;
        return "field \"operation\": no component of " + target + " offers \"" + operation + "\"";
    }
    for (const TypeInfo* t : targetTypes) {
        // Types after the first match are not considered, so a second component of that name
        // cannot rescue the binding.
        if (t->name != component) continue;
        // Click() calls the first component of that type: it must offer the operation.
        if (FindOperation(*t, operation)) return std::nullopt;
        std::string offered;
        for (const std::string& name : OperationNames(*t)) offered += (offered.empty() ? "" : ", ") + name;
        return "field \"operation\": " + component + " has no operation \"" + operation + "\" (it offers: " +
               (offered.empty() ? "none" : offered) + ")";
    }
    return "field \"component\": " + target + " has no component \"" + component + "\"";
}

}  // namespace engine
