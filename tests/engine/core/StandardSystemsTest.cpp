// The standard systems run in one fixed order within every phase; golden state
// hashes depend on it, so a change here must be deliberate.
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Pointer.h"
#include "engine/core/StandardSystems.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

namespace engine {
namespace {

TEST(StandardSystems, AWorldRunsThemInTheTableOrder) {
    const std::vector<std::type_index> expected = {
        typeid(PointerRouter), typeid(platform::PlatformEvents), typeid(Physics),
        typeid(RenderSettings), typeid(Input), typeid(Navigation),
        typeid(AnimationSystem), typeid(UiSystem), typeid(Mixer),
    };
    World world(WorldOptions{WorldOptions::DefaultContentRoot(), 1});
    std::vector<std::type_index> actual;
    for (EngineSystem* s : world.systems()) actual.emplace_back(typeid(*s));
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(StandardSystems().size(), expected.size());
}

}  // namespace
}  // namespace engine
