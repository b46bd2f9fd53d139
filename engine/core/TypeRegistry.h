#pragma once
// Component types by name. A type registers once, from its .cpp:
//
//   header, inside the class:  OLDHOUSE_TYPE(Rotator)
//   source, same namespace:    OLDHOUSE_REGISTER(Rotator)  (from engine/core/TypeRegistration.h)
//
// Data files then name it ("type": "Rotator"). A type may declare
//   static constexpr int kExecutionOrder = -100;
// to run its hooks (Awake, Start, Update, ...) before types of a higher order.
#include <functional>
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
    std::function<std::unique_ptr<Component>()> create;
};

class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register(const char* name);
    // One class under a data name of its own, made by a factory that is told the
    // name's TypeInfo (a class serving many names from rows of data, say).
    template <class T>
    static const TypeInfo& Register(std::string name, std::function<std::unique_ptr<T>(const TypeInfo&)> factory);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

private:
    template <class T>
    static TypeInfo Describe(std::string name);
    static const TypeInfo& Add(TypeInfo info);
};

}  // namespace engine

#define OLDHOUSE_TYPE(T)                                   \
public:                                                    \
    static const ::engine::TypeInfo& StaticType();         \
    const ::engine::TypeInfo& type() const override { return StaticType(); }
