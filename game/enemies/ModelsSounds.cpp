/*
 * Makes a character's footsteps: _Steps() instantiates one of six sound templates where the
 * character stands, from the set that matches nameTexture. The source enters itself in the ground
 * detector's list in Awake and takes itself out in OnDestroy. A source whose Awake runs before the
 * detector is published is not entered here. Lookups declares both sets, so a path added to the
 * tables is declared as well.
 */
#include "game/enemies/ModelsSounds.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "game/core/DetectTextureForSounds.h"
#include "game/player/FPSController.h"

#include <algorithm>

namespace game {

OLDHOUSE_REGISTER(ModelsSounds)
OLDHOUSE_OPERATION(ModelsSounds, _Steps)

namespace {

constexpr const char* kGroundSteps[ModelsSounds::kStepClips] = {
    "E/Sounds/Steps/Ground/step0", "E/Sounds/Steps/Ground/step1", "E/Sounds/Steps/Ground/step2",
    "E/Sounds/Steps/Ground/step3", "E/Sounds/Steps/Ground/step4", "E/Sounds/Steps/Ground/step5"};
constexpr const char* kConcreteSteps[ModelsSounds::kStepClips] = {
    "E/Sounds/Steps/Concrete/step0", "E/Sounds/Steps/Concrete/step1", "E/Sounds/Steps/Concrete/step2",
    "E/Sounds/Steps/Concrete/step3", "E/Sounds/Steps/Concrete/step4", "E/Sounds/Steps/Concrete/step5"};

}  // namespace

void ModelsSounds::Lookups(engine::LookupBinder& l) const {
    for (int i = 0; i < kStepClips; ++i) l.Sound(kGroundSteps[i]).Sound(kConcreteSteps[i]);
}

void ModelsSounds::Awake() {
    if (auto* detector = DetectTextureForSounds::instance.Get()) detector->modelsSounds.emplace_back(this);
}

void ModelsSounds::OnDestroy() {
    // Entries whose source is already gone are swept out along with this one.
    if (auto* detector = DetectTextureForSounds::instance.Get())
        std::erase_if(detector->modelsSounds,
                      [this](const engine::Ref<ModelsSounds>& s) { return !s || s.Get() == this; });
}

void ModelsSounds::_Steps() {
    // Too far from a listening player to be heard: nothing is created at all.
    if (const FPSController* player = FPSController::instance.Get()) {
        const engine::AudioListener* listener = player->_AudioListener.Get();
        // The distance test counts only while the listener is on. With no player, or with the
        // listener off, the step is made at any distance; at exactly 20 m it is still made.
        if (listener && listener->enabled() &&
            engine::Distance(transform().position(), player->transform().position()) > kHeardWithin)
            return;
    }
    // n indexes the six-entry tables, so it must stay within 0 to 5.
    n = random().Range(0, kStepClips);
    // An exact match: "grass" or an empty name gets the concrete steps.
    const bool grass = nameTexture == "Grass";
    engine::GameObject* step = Instantiate((grass ? kGroundSteps : kConcreteSteps)[n], transform().position(),
                                           engine::IdentityQuat());
    // Only the grass steps take the character's own volume.
    if (step && grass && _ChangeVolume)
        if (auto* sound = step->GetComponentInChildren<engine::AudioSource>(true)) sound->volume = _Volume;
}

}  // namespace game
