/*
 * Turns a scene's "navigation" JSON into a NavSettings through one table that ties each key to its
 * member and its allowed range. Reading starts from the defaults and overwrites a member only once
 * key, type and range have passed; a failure adds one error and goes on to the next key. The same
 * table supplies the known keys named in the messages.
 */
#include "engine/nav/NavSettings.h"

#include "engine/core/Untrusted.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>

namespace engine {
namespace {

struct Key {
    const char* name;
    float NavSettings::*field;
    float min, max;  // what still gives a usable mesh
};
constexpr Key kKeys[] = {
    {"agentRadius", &NavSettings::agentRadius, 0.f, 5.f},   {"agentHeight", &NavSettings::agentHeight, 0.1f, 10.f},
    {"agentClimb", &NavSettings::agentClimb, 0.f, 5.f},     {"agentSlope", &NavSettings::agentSlope, 0.f, 89.f},
    {"cellSize", &NavSettings::cellSize, 0.05f, 2.f},       {"cellHeight", &NavSettings::cellHeight, 0.02f, 2.f},
};

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string KnownKeys() {
    std::string out;
    for (const Key& k : kKeys) out += (out.empty() ? "" : ", ") + std::string(k.name);
    return out;
}

}  // namespace

NavSettings ReadNavSettings(const nlohmann::json& navigation, std::vector<std::string>& errors) {
    NavSettings s;
    // Null stands for a scene that sets nothing: defaults, and no error.
    if (navigation.is_null()) return s;
    if (!navigation.is_object()) {
        errors.push_back("\"navigation\" must be an object of numbers (" + KnownKeys() + ")");
        return s;
    }
    for (const auto& [name, value] : navigation.items()) {
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (name == k.name) key = &k;
        if (!key) {
            errors.push_back("unknown key " + QuoteUntrusted(name) + " in \"navigation\" (known: " + KnownKeys() + ")");
            continue;
        }
        if (!value.is_number()) {
            errors.push_back("\"navigation\"." + name + " must be a number, got " + DescribeJson(value));
            continue;
        }
        // A number with no float form becomes infinity, which fails every range below and is
        // reported like any other value out of range.
        const float v = NarrowToFloat(value.get<double>()).value_or(std::numeric_limits<float>::infinity());
        // Negated so that NaN fails too. Both ends are allowed: an agentSlope of 89 passes, while
        // 89.5 is reported and the slope stays at 45.
        if (!(v >= key->min && v <= key->max)) {
            errors.push_back("\"navigation\"." + name + " must be between " + Number(key->min) + " and " +
                             Number(key->max) + ", got " + DescribeJson(value));
            continue;
        }
        s.*(key->field) = v;
    }
    return s;
}

}  // namespace engine
