/*
 * Turns a scene's "render" block into the ambient light and fog that the renderer reads, and works
 * out how far fog hides a surface. Loading a scene resets the look first, then applies the block
 * if there is one. The parsing helpers throw BadValue, which Apply catches and returns as an
 * error, so a bad block ends in a log line and the default look.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Untrusted.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

float FogVisibility(const Fog& fog, float distance) {
    if (!fog.enabled) return 1.f;
    // Avoids dividing by zero or a negative span: the fog becomes a hard edge at start.
    if (fog.end <= fog.start) return distance < fog.start ? 1.f : 0.f;
    // With start 10 and end 60, a surface at 35 gives (60 - 35) / 50 = 0.5.
    return Clamp01((fog.end - distance) / (fog.end - fog.start));
}

namespace {

using nlohmann::json;

struct BadValue {
    std::string message;
};

// Callers check that j is an object first, since the JSON iterator has keys only there.
void CheckKeys(const json& j, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw BadValue{where + ": unknown key " + QuoteUntrusted(it.key())};
    }
}

float Number(const json& j, const std::string& where) {
    // The type test comes first because get<double>() on a non-number throws the library's own
    // exception, which Apply does not catch.
    const auto f = j.is_number() ? NarrowToFloat(j.get<double>()) : std::nullopt;
    if (!f) throw BadValue{where + ": expected a number within the float range, got " + DescribeJson(j)};
    return *f;
}

// [r, g, b] or [r, g, b, a], each 0..1.
Color ReadColor(const json& j, const std::string& where) {
    bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
    for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number() && NarrowToFloat(j[i].get<double>());
    if (!ok) throw BadValue{where + ": expected a colour [r, g, b] or [r, g, b, a], got " + DescribeJson(j)};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
}

}  // namespace

void RenderSettings::Reset() {
    ambient = kDefaultAmbient;
    fog = Fog{};
}

Result<void> RenderSettings::Apply(const json& render) {
    // Parsed into locals that start from the defaults, so an absent key means the default and not
    // the current value.
    Color nextAmbient = kDefaultAmbient;
    Fog nextFog;
    try {
        if (!render.is_object()) throw BadValue{"expected an object, got " + DescribeJson(render)};
        CheckKeys(render, {"ambient", "fog"}, "\"render\"");
        if (auto it = render.find("ambient"); it != render.end()) nextAmbient = ReadColor(*it, "\"render.ambient\"");
        if (auto it = render.find("fog"); it != render.end()) {
            const json& f = *it;
            if (!f.is_object()) throw BadValue{"\"render.fog\": expected an object, got " + DescribeJson(f)};
            CheckKeys(f, {"start", "end", "color", "enabled"}, "\"render.fog\"");
            // Giving a fog block turns fog on; "enabled": false inside it keeps the numbers but
            // leaves it off.
            nextFog.enabled = true;
            if (auto e = f.find("enabled"); e != f.end()) {
                if (!e->is_boolean()) throw BadValue{"\"render.fog.enabled\": expected true or false"};
                nextFog.enabled = e->get<bool>();
            }
            if (auto s = f.find("start"); s != f.end()) nextFog.start = Number(*s, "\"render.fog.start\"");
            if (auto e = f.find("end"); e != f.end()) nextFog.end = Number(*e, "\"render.fog.end\"");
            if (auto c = f.find("color"); c != f.end()) nextFog.color = ReadColor(*c, "\"render.fog.color\"");
            // Checked after the defaults are merged: "start": 70 alone fails against the default
            // end of 60.
            if (!(nextFog.start >= 0.f && nextFog.end > nextFog.start))
                throw BadValue{"\"render.fog\": expected 0 <= start < end"};
        }
    } catch (const BadValue& bad) {
        // One bad value drops the whole block, a valid ambient included.
        Reset();
        return Error{bad.message};
    }
    ambient = nextAmbient;
    fog = nextFog;
    return {};
}

void RenderSettings::OnSceneLoaded(World& world, const json& settings) {
    // Comes before the early returns, so a scene without settings does not inherit the last one's
    // look.
    Reset();
    if (!settings.is_object()) return;
    auto it = settings.find("render");
    if (it == settings.end()) return;
    if (auto applied = Apply(*it); !applied)
        Log::Error("scene \"" + world.activeSceneName() + "\": settings " + applied.error() + "; using the default look");
}

}  // namespace engine
