/*
 * Turns a clip's JSON text into an AnimationClip and samples its keys at a given time. Load finds
 * the path for a name, LoadFile reads the text, and Parse builds the tracks and events; the
 * readers below throw FormatError, which Parse and LoadFile turn into an Error that names the
 * file. Parsing leaves keys and events in time order, and both Sample overloads and LastTime count
 * on that order. Event names are looked up separately, by CheckEventNames.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/internal/AnimFile.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace engine {
namespace {
using animfile::FormatError;
using animfile::Json;

// Reads one optional list of keys; a missing list gives an empty vector, not an error. The where
// text grows on the way down, so a fault in the third position key of the first track is reported
// at: track 0 "position"[2].
template <class V, class ReadValue>
std::vector<ClipKey<V>> ReadKeys(const Json& track, const char* key, const std::string& where, ReadValue read) {
    std::vector<ClipKey<V>> keys;
    auto it = track.find(key);
    if (it == track.end()) return keys;
    const std::string list = where + " \"" + key + "\"";
    animfile::ExpectArray(*it, list);
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string at = list + "[" + std::to_string(i) + "]";
        const Json& k = animfile::ExpectObject((*it)[i], at);
        animfile::CheckKeys(k, {"time", "value"}, at);
        if (!k.contains("time") || !k.contains("value")) throw FormatError(at + ": expected \"time\" and \"value\"");
        ClipKey<V> key;
        key.time = animfile::Number(k["time"], at + " \"time\"");
        if (key.time < 0.f) throw FormatError(at + " \"time\": expected 0 seconds or more");
        key.value = read(k["value"], at + " \"value\"");
        keys.push_back(key);
    }
    // The file may list keys in any order, but sampling searches by halves and needs them sorted.
    // The stable sort keeps keys of equal time in file order, so the later one wins from that time
    // on when a later key follows.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

ClipTrack ReadTrack(const Json& value, const std::string& where) {
    animfile::ExpectObject(value, where);
    animfile::CheckKeys(value, {"path", "position", "rotation", "active"}, where);
    ClipTrack t;
    t.path = animfile::StringOr(value, "path", "", where);
    t.position = ReadKeys<Vec3>(value, "position", where, animfile::Vector3);
    t.rotation = ReadKeys<Vec3>(value, "rotation", where, animfile::Vector3);
    t.active = ReadKeys<bool>(value, "active", where, animfile::Boolean);
    // A track may carry just one kind of key, but one with none is refused.
    if (t.position.empty() && t.rotation.empty() && t.active.empty())
        throw FormatError(where + ": expected keys under \"position\", \"rotation\" or \"active\"");
    return t;
}

ClipEvent ReadEvent(const Json& value, const std::string& where) {
    animfile::ExpectObject(value, where);
    animfile::CheckKeys(value, {"time", "target", "component", "operation"}, where);
    ClipEvent e;
    if (!value.contains("time")) throw FormatError(where + ": expected \"time\"");
    e.time = animfile::Number(value["time"], where + " \"time\"");
    if (e.time < 0.f) throw FormatError(where + " \"time\": expected 0 seconds or more");
    e.target = animfile::StringOr(value, "target", "", where);
    e.component = animfile::StringOr(value, "component", "", where);
    e.operation = animfile::StringOr(value, "operation", "", where);
    // An empty target is accepted, while the component and the operation must both be given.
    if (e.component.empty() || e.operation.empty())
        throw FormatError(where + ": expected a \"component\" type name and an \"operation\"");
    return e;
}

// Takes the back of each key list as its latest, so the lists must already be sorted. With no keys
// or events it gives 0.
float LastTime(const AnimationClip& c) {
    float last = 0.f;
    auto see = [&](const auto& keys) {
        if (!keys.empty()) last = std::max(last, keys.back().time);
    };
    for (const ClipTrack& t : c.tracks) {
        see(t.position);
        see(t.rotation);
        see(t.active);
    }
    for (const ClipEvent& e : c.events) last = std::max(last, e.time);
    return last;
}
}  // namespace

// Holds the first value before the first key and the last value after the last, and blends in a
// straight line between. With 0 at 1 s and 10 at 3 s, time 1.5 gives a quarter of the way, 2.5.
// Rotations blend number by number too: halfway from 350 to 10 is 180, not 0.
Vec3 AnimationClip::Sample(const std::vector<ClipKey<Vec3>>& keys, float time) {
    if (keys.empty()) return Vec3(0.f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The early returns leave a time strictly between the first and last keys, so next is neither
    // begin nor end and the key before it exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0.f ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
}

// Steps instead of blending: a key's value holds from its exact time until the next key. Before
// the first key, or with no keys, there is no value, which callers must tell apart from false.
std::optional<bool> AnimationClip::Sample(const std::vector<ClipKey<bool>>& keys, float time) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    if (next == keys.begin()) return std::nullopt;
    return (next - 1)->value;
}

// Gives the first event whose component type or operation is unknown, or nothing when all resolve.
// Parse checks only that the names are not empty, so a clip can load and still fail here.
std::optional<std::string> AnimationClip::CheckEventNames() const {
    for (const ClipEvent& e : events) {
        const std::string at = file + ": event at " + animfile::Seconds(e.time) + ": ";
        const TypeInfo* type = TypeRegistry::Find(e.component);
        if (!type) return at + "no component type \"" + e.component + "\"";
        if (!FindOperation(*type, e.operation))
            return at + e.component + " has no operation \"" + e.operation + "\"";
    }
    return std::nullopt;
}

AnimationClip::LoadResult AnimationClip::Parse(const std::string& text, const std::string& file, std::string name) {
    auto c = std::make_unique<AnimationClip>();
    c->name = std::move(name);
    c->file = file;
    try {
        const Json root = animfile::Parse(text);
        animfile::ExpectObject(root, "the file");
        animfile::CheckKeys(root, {"length", "tracks", "events"}, "the file");
        if (auto it = root.find("tracks"); it != root.end()) {
            animfile::ExpectArray(*it, "\"tracks\"");
            for (size_t i = 0; i < it->size(); ++i)
                c->tracks.push_back(ReadTrack((*it)[i], "track " + std::to_string(i)));
        }
        if (auto it = root.find("events"); it != root.end()) {
            animfile::ExpectArray(*it, "\"events\"");
            for (size_t i = 0; i < it->size(); ++i)
                c->events.push_back(ReadEvent((*it)[i], "event " + std::to_string(i)));
            std::stable_sort(c->events.begin(), c->events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        if (c->tracks.empty() && c->events.empty()) throw FormatError("expected \"tracks\" or \"events\"");
        const float last = LastTime(*c);
        c->length = animfile::NumberOr(root, "length", last, "the file");
        // A length past the last key is allowed, a shorter one is not: with the last key at 2 s, 3
        // passes, 1.5 fails, and leaving it out gives 2.
        if (c->length < last)
            throw FormatError("\"length\": " + animfile::Seconds(c->length) + " ends before the last key or event at " +
                              animfile::Seconds(last));
    } catch (const FormatError& e) {
        return Error{file + ": " + e.what()};
    }
    return c;
}

AnimationClip::LoadResult AnimationClip::LoadFile(const std::filesystem::path& file, std::string name) {
    try {
        return Parse(animfile::ReadText(file), file.string(), std::move(name));
    } catch (const FormatError& e) {
        // Catches failures of reading the file; Parse handles its own, so the file name is not put
        // in front twice.
        return Error{file.string() + ": " + e.what()};
    }
}

AnimationClip::LoadResult AnimationClip::Load(const std::filesystem::path& contentRoot, std::string_view name) {
    const auto file = animfile::FileFor(contentRoot, kFolder, name);
    if (file.empty()) return Error{"clip \"" + std::string(name) + "\": expected a name under content/clips/"};
    return LoadFile(file, std::string(name));
}

}  // namespace engine
