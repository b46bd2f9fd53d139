/*
 * Decides on each Cast whether a described object is in view and pushes that one answer to two HUD
 * pieces, the crosshair sprite and the label text. Bind runs first and keeps references to both;
 * Cast then skips a piece whose reference is empty or dead. A missing eye, a ray that meets
 * nothing and a hit without an ObjectDesk all end in the plain sprite and a blank label.
 */
#include "game/items/hand/AimRay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectDesk.h"
#include "game/items/mPricel.h"

#include <string>

namespace game::hand {
namespace {
// Cast points at this string when there is nothing to describe, so it has to outlive the call.
const std::string kNoDescription;
}

void AimRay::Bind(const game::mPricel* crosshair, const engine::GameObject* label) {
    image_ = crosshair ? crosshair->gameObject().GetComponent<engine::Image>() : nullptr;
    label_ = label ? label->GetComponent<engine::Text>() : nullptr;
}

// Every write compares first, so an aim that stays the same costs no state change.
void AimRay::Cast(engine::World& world, const engine::GameObject* eye, const game::mPricel* crosshair) {
    const std::string* description = &kNoDescription;
    bool described = false;
    if (eye) {
        const engine::Transform& t = eye->transform();
        if (auto hit = engine::Physics::Of(world).Raycast(t.position(), t.forward(), kReach))
            if (const auto* desk = hit->gameObject().GetComponent<ObjectDesk>()) {
                described = true;
                description = &desk->Desk;
            }
    }
    // crosshair is dereferenced only when the bound image is live, so a caller that bound one must
    // still pass a valid crosshair here.
    if (engine::Image* image = image_.Get()) {
        const std::string& sprite = described ? crosshair->Pricel2 : crosshair->Pricel1;
        if (image->sprite != sprite) image->sprite = sprite;
    }
    if (engine::Text* label = label_.Get(); label && label->text != *description) label->text = *description;
}

}  // namespace game::hand
