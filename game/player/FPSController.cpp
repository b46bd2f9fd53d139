#include "game/player/FPSController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "game/core/ChapterSettings.h"
#include "game/core/Constants.h"
#include "game/enemies/ModelsSounds.h"

namespace game {

OLDHOUSE_REGISTER(SpawnPlayer)
OLDHOUSE_REGISTER(FPSHand)
OLDHOUSE_REGISTER(FirstPersonCharacterCamera)
OLDHOUSE_REGISTER(FPSController)
OLDHOUSE_OPERATION(FPSController, MovePlayerToSpawnPoint)

void FPSController::Fields(engine::FieldBinder& f) {
    f("FPSHand", FPSHand)("MainCamera", MainCamera)("_AudioListener", _AudioListener)("PlayerState", PlayerState)(
        "_EnemySeeYou", _EnemySeeYou)("_WhoKillMe", _WhoKillMe)("_ModelsSounds", _ModelsSounds);
}

// Published as soon as the body exists: a cabinet or a bot may ask for the
// player in its own first frame, before this Start has run.
void FPSController::Awake() { instance = this; }

void FPSController::Start() {
    instance = this;
    PlayerState = PlayerStateConstants::Norm;
    if (!FPSHand) FPSHand = gameObject().GetComponentInChildren<game::FPSHand>(true);
    if (!MainCamera)
        if (auto* marker = gameObject().GetComponentInChildren<FirstPersonCharacterCamera>(true))
            MainCamera = &marker->gameObject();
    if (!_AudioListener) _AudioListener = gameObject().GetComponentInChildren<engine::AudioListener>(true);
    if (!_ModelsSounds) _ModelsSounds = gameObject().GetComponentInChildren<ModelsSounds>(true);
    // Some chapters' trigger volumes (the toilet chapter's) look for the camera, not the body.
    if (ChapterSettings::Of(world()).cameraTaggedPlayer)
        if (engine::GameObject* camera = MainCamera.Get()) camera->SetTag("Player");
}

void FPSController::OnDestroy() {
    if (instance == this) instance.Reset();
}

void FPSController::MovePlayerToSpawnPoint() {
    const SpawnPlayer* spawn = FindObjectOfType<SpawnPlayer>();
    if (!spawn) return;
    auto* body = gameObject().GetComponent<engine::CharacterController>();
    if (body) body->SetEnabled(false);
    transform().SetPosition(spawn->transform().position() + engine::Vec3(0.f, 1.f, 0.f));
    if (body) body->SetEnabled(true);
}

}  // namespace game
