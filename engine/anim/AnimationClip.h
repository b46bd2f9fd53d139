#pragma once
// A keyframed clip for cut-scenes, as written in content/clips/<name>.json:
// tracks on the playing object and on its children by relative path (position
// and rotation in Euler degrees, interpolated linearly; activation switched at
// set times), and events that call a named operation of a component at set times.
//
//   { "length": 6,
//     "tracks": [ { "path": "Camera",
//                   "position": [ { "time": 0, "value": [0, 2, -4] }, { "time": 6, "value": [0, 2, 4] } ],
//                   "rotation": [ { "time": 0, "value": [10, 0, 0] } ],
//                   "active":   [ { "time": 5, "value": false } ] } ],
//     "events": [ { "time": 1.5, "target": "Camera", "component": "PromoBadCamera",
//                   "operation": "_ShowBadWindows" } ] }
//
// A path of "" (or none) is the playing object itself. "length" defaults to the
// last key or event time.
#include "engine/core/Result.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class V>
struct ClipKey {
    float time = 0.f;
    V value{};
};

struct ClipTrack {
    std::string path;
    std::vector<ClipKey<Vec3>> position;
    std::vector<ClipKey<Vec3>> rotation;  // Euler degrees, interpolated as angles so a key can turn past 180
    std::vector<ClipKey<bool>> active;
};

struct ClipEvent {
    float time = 0.f;
    std::string target;  // path below the playing object; empty: the object itself
    std::string component;
    std::string operation;
};

class AnimationClip {
public:
    static constexpr const char* kFolder = "clips";

    std::string name;
    std::string file;
    float length = 0.f;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // by time; events at the same time keep the file's order

    // The value at a time: held before the first key and after the last, linear between.
    static Vec3 Sample(const std::vector<ClipKey<Vec3>>& keys, float time);
    // The value of the last key at or before the time; none before the first key.
    static std::optional<bool> Sample(const std::vector<ClipKey<bool>>& keys, float time);

    // The first event whose component type or operation is not registered, as a
    // message; for tools, which see every type the game registers.
    std::optional<std::string> CheckEventNames() const;

    using LoadResult = Result<std::unique_ptr<AnimationClip>>;
    // content/clips/<name>.json under contentRoot.
    static LoadResult Load(const std::filesystem::path& contentRoot, std::string_view name);
    static LoadResult LoadFile(const std::filesystem::path& file, std::string name);
    static LoadResult Parse(const std::string& text, const std::string& file, std::string name);
};

}  // namespace engine
