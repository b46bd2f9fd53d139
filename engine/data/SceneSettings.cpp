/*
 * Checks a scene's settings key by key and returns the first problem as text, or nothing when the
 * keys pass. Physics is checked here by hand, while render and navigation values go through the
 * readers of their own modules, so this check follows their rules. What those readers produce is
 * thrown away.
 */
#include "engine/data/SceneSettings.h"

#include "engine/core/Untrusted.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"
#include "engine/nav/NavSettings.h"
#include "engine/render/RenderSettings.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {

namespace {

std::optional<std::string> CheckPhysics(const nlohmann::json& physics) {
    if (!physics.is_object()) return "\"physics\": expected an object, got " + DescribeJson(physics);
    for (const auto& [key, value] : physics.items()) {
        if (key != "gravity") return "\"physics\": unknown key " + QuoteUntrusted(key) + " (known: gravity)";
        bool ok = value.is_array() && value.size() == 3;
        // Indexes the list while ok holds, so a list of the wrong length is never read, and the
        // first bad number ends the loop.
        for (size_t i = 0; ok && i < 3; ++i) ok = value[i].is_number() && NarrowToFloat(value[i].get<double>());
        if (!ok) return "\"physics.gravity\": expected a list of 3 numbers, got " + DescribeJson(value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckSceneSettings(const nlohmann::json& settings) {
    for (const auto& [key, value] : settings.items()) {
        if (key == "physics") {
            if (auto problem = CheckPhysics(value)) return problem;
        } else if (key == "render") {
            // Takes the values just to learn whether Apply accepts them.
            RenderSettings scratch;
            if (auto applied = scratch.Apply(value); !applied) return applied.error();
        } else if (key == "navigation") {
            std::vector<std::string> errors;
            ReadNavSettings(value, errors);
            if (!errors.empty()) return errors.front();
        } else {
            return "unknown key " + QuoteUntrusted(key) + " (settings has: navigation, physics, render)";
        }
    }
    return std::nullopt;
}

}  // namespace engine
