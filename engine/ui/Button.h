#pragma once
// A press on a button's graphic (or a graphic below it) followed by a release
// over the same button clicks it. The click is bound in data to a named
// operation of a component: "target" the object (this one when unset),
// "component" its type name (empty: the first component offering the
// operation), "operation" the name registered with OLDHOUSE_OPERATION.
#include "engine/core/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Button : public Component {
    OLDHOUSE_TYPE(Button)
public:
    ObjectRef target;
    std::string component;
    std::string operation;
    bool interactable = true;
    // Code that builds UI at run time can listen here as well.
    std::function<void()> onClick;
    void Fields(FieldBinder& f) override {
        f("target", target)("component", component)("operation", operation)("interactable", interactable);
    }

    // Runs the bound operation and the listener, as a click does.
    void Click();

    // Whether the click would land, given the path and the component types of
    // the target object: the loader asks once every object of the file is known,
    // so a misspelt binding fails at load instead of doing nothing on a click.
    // The problem names the field and what was expected.
    std::optional<std::string> CheckBinding(const std::string& targetPath,
                                            const std::vector<const TypeInfo*>& targetTypes) const;
};

}  // namespace engine
