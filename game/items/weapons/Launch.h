#pragma once
// What the shoot button and the firecracker button share: a copy of a template
// put at the muzzle point in front of the camera and pushed along the camera's
// forward axis, and the desktop key that stands in for the button.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string_view>

namespace game::weapons {

// The camera and the muzzle point every launcher finds when it starts.
inline constexpr std::string_view kCamera = "FirstPersonCharacter";
inline constexpr std::string_view kMuzzle = "BulletPos";

// Null when the template or either object is missing.
engine::GameObject* Launch(const engine::Behaviour& self, std::string_view templatePath,
                           const engine::ObjectRef& muzzle, const engine::ObjectRef& camera, float force);

// Away from the phone the button also answers its action's key.
bool ActionKeyDown(const engine::Behaviour& button, std::string_view action);

}  // namespace game::weapons
