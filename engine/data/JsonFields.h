#pragma once
// Field values to and from JSON, through each type's one field description.
#include "engine/core/FieldBinder.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

class Component;
class GameObject;

// A data file that cannot be loaded. The message is one line naming the file,
// the object, the component and the field, and what was expected.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How an object reference written in a file ("Door", "House/Door") is found.
// wants is set for a reference to a component: it tells whether a component is
// of the wanted type. target may stay null while a file is only being checked.
enum class RefResult { Found, NoObject, NoComponent };
using RefResolver = std::function<RefResult(const std::string& key, bool (*wants)(const Component&), GameObject*& target)>;

// Reads the fields of one component from a JSON object; throws LoadError on
// wrong types, unknown fields and dangling references.
void ReadFields(Component& component, const nlohmann::json& values, const std::string& where,
                const RefResolver& resolve, std::initializer_list<const char*> reservedKeys = {});

// Writes every field of a component (or any FieldBinder-described record).
nlohmann::json WriteFields(const std::function<void(FieldBinder&)>& describe);

// A short human description of a JSON value for error messages, bounded
// however long or deep the value is.
std::string DescribeJson(const nlohmann::json& value);
std::string DescribeJson(const nlohmann::ordered_json& value);

}  // namespace engine
