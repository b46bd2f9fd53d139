#pragma once
// Named operations that data can call on a behaviour: a button's click or an
// animation event names "Door._OpenDoor" instead of pointing into code. Each
// type registers the operations it offers, once, from its .cpp:
//
//   OLDHOUSE_OPERATION(Door, _OpenDoor)
//
// Inherited operations are registered again by each type that offers them.
#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
using Operation = void (*)(Component&);

void RegisterOperation(const TypeInfo& type, std::string name, Operation op);
Operation FindOperation(const TypeInfo& type, std::string_view name);
std::vector<std::string> OperationNames(const TypeInfo& type);
// Calls it when the component's type offers it; false (and one warning per name) otherwise.
bool CallOperation(Component& component, std::string_view name);

}  // namespace engine

#define OLDHOUSE_OPERATION(T, Name)                                                          \
    [[maybe_unused]] static const bool oldhouse_operation_##T##_##Name =                     \
        (::engine::RegisterOperation(T::StaticType(), #Name,                                 \
                                     [](::engine::Component& c) { static_cast<T&>(c).Name(); }), \
         true);
