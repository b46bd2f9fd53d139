#pragma once
// The template half of TypeRegistry::Register and the OLDHOUSE_REGISTER macro that
// uses it; the .cpp that registers a type includes this.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

template <class T>
const TypeInfo& TypeRegistry::Register(const char* name) {
    TypeInfo info = Describe<T>(name);
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    return Add(std::move(info));
}

template <class T>
TypeInfo TypeRegistry::Describe(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components register");
    TypeInfo info;
    info.name = std::move(name);
    if constexpr (requires { T::kExecutionOrder; }) info.executionOrder = T::kExecutionOrder;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info.isBehaviour = true;
        // &T::Update names Behaviour::Update unless T (or a base between) overrides it.
        info.ticksUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        info.ticksFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        info.ticksLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    }
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::Register(std::string name, std::function<std::unique_ptr<T>(const TypeInfo&)> factory) {
    TypeInfo info = Describe<T>(std::move(name));
    // The factory is told the entry it makes components for, known once it is stored.
    auto stored = std::make_shared<const TypeInfo*>(nullptr);
    info.create = [factory = std::move(factory), stored]() -> std::unique_ptr<Component> { return factory(**stored); };
    const TypeInfo& added = Add(std::move(info));
    *stored = &added;
    return added;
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
