// Two classes under one data name would make every file that names it
// ambiguous, so the second registration stops the program at start.
#include "engine/core/TypeRegistration.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Not registered by the macro: the test registers them by hand, inside the
// death test's child, so the registry of this process stays as it was.
struct Unregistered : Behaviour {
    const TypeInfo& type() const override {
        static const TypeInfo info;
        return info;
    }
};
struct FirstHolder : Unregistered {};
struct SecondHolder : Unregistered {};

TEST(TypeRegistryDeathTest, ADuplicateNameAbortsNamingTheType) {
    EXPECT_DEATH(
        {
            TypeRegistry::Register<FirstHolder>("DuplicateProbe");
            TypeRegistry::Register<SecondHolder>("DuplicateProbe");
        },
        "component type \"DuplicateProbe\" is registered twice");
}

}  // namespace
}  // namespace engine
