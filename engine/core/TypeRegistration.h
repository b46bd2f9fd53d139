#pragma once
// The template half of TypeRegistry::Register and the OLDHOUSE_REGISTER macro that
// uses it; the .cpp that registers a type includes this.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <type_traits>

namespace engine {

template <class T>
const TypeInfo& TypeRegistry::Register(const char* name) {
    static_assert(std::is_base_of_v<Component, T>, "only components register");
    TypeInfo info;
    info.name = name;
    if constexpr (requires { T::kExecutionOrder; }) info.executionOrder = T::kExecutionOrder;
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info.isBehaviour = true;
        // &T::Update names Behaviour::Update unless T (or a base between) overrides it.
        info.ticksUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        info.ticksFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        info.ticksLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    }
    return Add(std::move(info));
}

}  // namespace engine

// In the .cpp of a type declared with OLDHOUSE_TYPE, in its namespace. Defined here,
// beside the template it instantiates, so a missing include fails to compile.
#define OLDHOUSE_REGISTER(T)                                                          \
    const ::engine::TypeInfo& T::StaticType() {                                       \
        static const ::engine::TypeInfo& info = ::engine::TypeRegistry::Register<T>(#T); \
        return info;                                                                  \
    }                                                                                 \
    [[maybe_unused]] static const bool oldhouse_registered_##T = (T::StaticType(), true);
