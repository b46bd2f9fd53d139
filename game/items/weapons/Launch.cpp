/*
 * Builds a shot from two references: the muzzle gives only the starting position and the camera
 * only the direction, so the shot flies where the player looks, however the muzzle is turned.
 */
#include "game/items/weapons/Launch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/items/ItemBase.h"
#include "game/core/VariblesGlobal.h"

namespace game::weapons {

engine::GameObject* Launch(const engine::Behaviour& self, std::string_view templatePath,
                           const engine::ObjectRef& muzzle, const engine::ObjectRef& camera, float force) {
    const engine::GameObject* from = muzzle.Get();
    const engine::GameObject* eye = camera.Get();
    if (!from || !eye) return nullptr;
    engine::GameObject* shot = self.Instantiate(templatePath, from->transform().position(), engine::IdentityQuat());
    // The force vector is the camera's forward axis times force, so a larger force changes the
    // push but not the aim.
    if (shot) item::GiveBody(*shot).AddForce(eye->transform().forward() * force);
    return shot;
}

bool ActionKeyDown(const engine::Behaviour& button, std::string_view action) {
    // On a phone the key is not even looked up; elsewhere a world without an input system answers
    // false.
    if (VariblesGlobal::_Device == "mobile") return false;
    const auto* input = button.world().system<engine::Input>();
    return input && input->GetButtonDown(action);
}

}  // namespace game::weapons
