/*
 * Casts a short ray down from one listed character per frame and stores the name of the object hit
 * on that character. Characters reach the list through the static instance, which is set in Awake
 * and released in OnDestroy.
 */
#include "game/core/DetectTextureForSounds.h"

#include "engine/core/Layers.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ModelsSounds.h"

namespace game {

OLDHOUSE_REGISTER(DetectTextureForSounds)

engine::Ref<DetectTextureForSounds> DetectTextureForSounds::instance;

void DetectTextureForSounds::Awake() {
    // Characters of the same scene sign in from their own Awake; being first matters.
    instance = this;
}

void DetectTextureForSounds::Start() {
    instance = this;
    // Inverted, so the ray passes through the characters themselves and reaches the ground.
    layerMask = ~engine::Layers::Mask({"Player", "Ignore Raycast", "Enemy", "FPS"});
}

void DetectTextureForSounds::Update() {
    // Dead references go first, which makes the dereference below valid; the index is checked
    // afterwards because the list may have shrunk.
    std::erase_if(modelsSounds, [](const engine::Ref<ModelsSounds>& s) { return !s; });
    if (modelsSounds.empty()) return;
    if (currentModelIndex >= static_cast<int>(modelsSounds.size()) || currentModelIndex < 0) currentModelIndex = 0;
    ModelsSounds& character = *modelsSounds[static_cast<size_t>(currentModelIndex)].Get();
    auto hit = engine::Physics::Of(world()).Raycast(character.transform().position(), -transform().up(), 3.f,
                                                    layerMask);
    // A miss keeps the previous name, so a character in mid-air still has its last ground.
    if (hit) character.nameTexture = hit->gameObject().name();
    currentModelIndex = (currentModelIndex + 1) % static_cast<int>(modelsSounds.size());
}

void DetectTextureForSounds::OnDestroy() {
    // A newer detector may have taken the slot already, and it must stay published.
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace game
