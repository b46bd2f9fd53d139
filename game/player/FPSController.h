#pragma once
// The player's state as the bots, the cabinets and the mini-game chapters see
// it, on the player's body "FPSController" in every chapter: normal, hidden,
// dead or won; whether a bot sees the player right now; where the camera, the
// audio listener and the hand anchor are. It also puts the player back on the
// scene's spawn marker after a death.
//
// The markers below carry no logic: they let code find the spawn point, the
// hand anchor and the player's camera by type rather than by name.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class AudioListener;
}

namespace game {

class ModelsSounds;

// The scene's single respawn point.
class SpawnPlayer : public engine::Behaviour {
    OLDHOUSE_TYPE(SpawnPlayer)
};

// Where a held item is placed, under the camera.
class FPSHand : public engine::Behaviour {
    OLDHOUSE_TYPE(FPSHand)
};

// The player's own camera.
class FirstPersonCharacterCamera : public engine::Behaviour {
    OLDHOUSE_TYPE(FirstPersonCharacterCamera)
};

class FPSController : public engine::Behaviour {
    OLDHOUSE_TYPE(FPSController)
public:
    // The player of the current scene, or none.
    static inline engine::Ref<FPSController> instance;

    // Found under the body by their markers when the scene does not set them.
    engine::Ref<game::FPSHand> FPSHand;
    engine::ObjectRef MainCamera;  // bots aim at its transform
    engine::Ref<engine::AudioListener> _AudioListener;
    std::string PlayerState = "norm";  // a PlayerStateConstants value
    bool _EnemySeeYou = false;         // set and cleared by the bots
    std::string _WhoKillMe;            // the _Name of the bot that killed the player last
    engine::Ref<ModelsSounds> _ModelsSounds;  // the body's own footstep source, if it carries one
    void Fields(engine::FieldBinder& f) override;
    // Its parts and the spawn marker are found by type, never by name.
    void Lookups(engine::LookupBinder&) const override {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Respawn: 1 unit above the scene's SpawnPlayer marker, with the collider
    // off during the move so whatever stood under the player cannot stop it.
    void MovePlayerToSpawnPoint();
};

}  // namespace game
