#pragma once
// Component types by name. A type registers once, from its .cpp:
//
//   header, inside the class:  OLDHOUSE_TYPE(Rotator)
//   source, same namespace:    OLDHOUSE_REGISTER(Rotator)  (from engine/core/TypeRegistration.h)
//
// Data files then name it ("type": "Rotator"). A type may declare
//   static constexpr int kExecutionOrder = -100;
// to run its hooks (Awake, Start, Update, ...) before types of a higher order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Behaviour;

struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    bool isBehaviour = false;
    // Which per-frame hooks the type overrides; only those are ticked.
    bool ticksUpdate = false;
    bool ticksFixedUpdate = false;
    bool ticksLateUpdate = false;
    std::unique_ptr<Component> (*create)() = nullptr;
};

class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register(const char* name);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

private:
    static const TypeInfo& Add(TypeInfo info);
};

}  // namespace engine

#define OLDHOUSE_TYPE(T)                                   \
public:                                                    \
    static const ::engine::TypeInfo& StaticType();         \
    const ::engine::TypeInfo& type() const override { return StaticType(); }
