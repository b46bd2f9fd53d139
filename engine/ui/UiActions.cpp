/*
 * Drives the UI by object name: one call clicks through the pointer router, the other reads a text
 * back.
 */
#include "engine/ui/UiActions.h"

#include "engine/core/Log.h"
#include "engine/core/Pointer.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool ClickButton(World& world, std::string_view objectName) {
    GameObject* go = world.Find(objectName);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    auto* ui = world.system<UiSystem>();
    auto* router = world.system<PointerRouter>();
    if (!button || !ui || !router) {
        Log::Warning("UI: no active button \"" + std::string(objectName) + "\" to click");
        return false;
    }
    // The hit rectangles must match the objects as they are now, including changes made since the
    // last layout.
    ui->Layout(ui->screenSize());
    const UiRect* rect = ui->ButtonRect(*button);
    if (!rect) {
        Log::Warning("UI: button \"" + go->Path() + "\" has no raycast graphic to press");
        return false;
    }
    const uint64_t before = ui->clickCount();
    // The centre is copied because rect points into the hit list, which the next layout rebuilds.
    const Vec2 at = rect->center();
    router->Post({PointerEvent::Kind::Press, at, 0});
    router->Post({PointerEvent::Kind::Release, at, 0});
    router->DispatchPointer(world);
    // The counter is needed besides lastClicked, which may still name this button from an earlier
    // click.
    return ui->clickCount() > before && ui->lastClicked() == button;
}

// The first component with a display text answers. A missing object and an empty label both give
// an empty string.
std::string TextOf(World& world, std::string_view objectName) {
    if (GameObject* go = world.Find(objectName))
        for (const auto& c : go->components())
            if (const std::string* text = c->DisplayText()) return *text;
    return {};
}

}  // namespace engine
