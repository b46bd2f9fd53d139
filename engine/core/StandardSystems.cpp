#include "engine/core/StandardSystems.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Pointer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

template <class T>
std::unique_ptr<EngineSystem> Make(World& world) {
    if constexpr (std::is_constructible_v<T, World&>) return std::make_unique<T>(world);
    else return std::make_unique<T>();
}

std::unique_ptr<EngineSystem> MakePhysics(World& world) {
    auto physics = std::make_unique<Physics>(world);
    if (auto* router = world.system<PointerRouter>()) router->AddHandler(physics.get(), PointerRouter::kWorldPriority);
    return physics;
}

// Within each phase the systems run in this order. The pointer router comes
// first: input posts presses to it, and physics and the UI register with it.
// The mixer comes last, after whatever moves objects in its phase. Changing the
// order changes what a frame does, and so every golden state hash.
constexpr StandardSystem kStandardSystems[] = {
    {"PointerRouter", Make<PointerRouter>},
    {"PlatformEvents", Make<platform::PlatformEvents>},
    {"Physics", MakePhysics},
    {"RenderSettings", Make<RenderSettings>},
    {"Input", Make<Input>},
    {"Navigation", Make<Navigation>},
    {"Animation", Make<AnimationSystem>},
    {"UiSystem", Make<UiSystem>},
    {"Mixer", Make<Mixer>},
};

}  // namespace

std::span<const StandardSystem> StandardSystems() { return kStandardSystems; }

}  // namespace engine
