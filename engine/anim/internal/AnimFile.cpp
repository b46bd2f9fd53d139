/*
 * Takes JSON text from disk to checked C++ values. The steps fit together as FileFor, ReadText,
 * Parse, and then the Expect and value helpers, each given a `where` text that names the spot for
 * its error. The helpers ending in Or forgive only an absent key: a key that is present with the
 * wrong type, null included, still throws. No state is kept between calls.
 */
#include "engine/anim/internal/AnimFile.h"

#include "engine/core/Untrusted.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine::animfile {
namespace {
// The loaders' ordered JSON, described the way the scene loader describes values.
std::string DescribeJson(const Json& value) { return engine::DescribeJson(value); }
}  // namespace

Json Parse(const std::string& text) {
    // This scan runs before the parser, so text it objects to is reported by line and column and
    // never reaches nlohmann.
    if (auto trouble = FindJsonTrouble(text)) throw FormatError("at " + LineAndColumn(text, trouble->byte) + ": " + trouble->what);
    try {
        return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 3, ...".
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        // The parser's message can quote a piece of the file, so it is escaped before it becomes
        // part of an error.
        throw FormatError(EscapeUntrusted(what, 200));
    } catch (const Json::exception& e) {
        throw FormatError(EscapeUntrusted(e.what(), 200));
    }
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FormatError("cannot be read (missing or not a file)");
    std::ostringstream text;
    // An empty file sets failbit on `text` here but throws nothing, so it comes back as an empty
    // string.
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path FileFor(const std::filesystem::path& contentRoot, const char* folder, std::string_view name) {
    // The check has to come before the join: operator/ with an absolute right-hand side would drop
    // contentRoot and the folder.
    if (!Resources::IsSafeResourcePath(name)) return {};
    return contentRoot / folder / (std::string(name) + ".json");
}

std::string Seconds(float seconds) {
    char text[32];
    // %g drops trailing zeros, so 2.0 becomes "2 s", and its six significant digits fit the buffer
    // for every float.
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(seconds));
    return text;
}

const Json& ExpectObject(const Json& value, const std::string& where) {
    if (!value.is_object()) throw FormatError(where + ": expected an object, got " + DescribeJson(value));
    return value;
}

const Json& ExpectArray(const Json& value, const std::string& where) {
    if (!value.is_array()) throw FormatError(where + ": expected a list, got " + DescribeJson(value));
    return value;
}

// Expects an object, so call ExpectObject first: items() also walks arrays, handing out indices as
// keys. The first unknown key ends the check.
void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        throw FormatError(where + ": unknown key " + QuoteUntrusted(key) + " (expected " + list + ")");
    }
}

float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) throw FormatError(where + ": expected a number, got " + DescribeJson(value));
    // Read as a double first, so that 1e39, too big for a float, is still an ordinary number when
    // its range is checked.
    const auto f = NarrowToFloat(value.get<double>());
    if (!f) throw FormatError(where + ": expected a number within the float range, got " + DescribeJson(value));
    return *f;
}

bool Boolean(const Json& value, const std::string& where) {
    if (!value.is_boolean()) throw FormatError(where + ": expected true or false, got " + DescribeJson(value));
    return value.get<bool>();
}

std::string String(const Json& value, const std::string& where) {
    if (!value.is_string()) throw FormatError(where + ": expected a string, got " + DescribeJson(value));
    return value.get<std::string>();
}

Vec3 Vector3(const Json& value, const std::string& where) {
    // The type is tested as well as the size, because an object with three members also has size
    // 3.
    if (!value.is_array() || value.size() != 3)
        throw FormatError(where + ": expected [x, y, z], got " + DescribeJson(value));
    return Vec3(Number(value[0], where), Number(value[1], where), Number(value[2], where));
}

float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    // The key is added to the place: where `state 2` and key `speed` give an error that starts
    // with state 2 "speed".
    return it == object.end() ? fallback : Number(*it, where + " \"" + key + "\"");
}

bool BooleanOr(const Json& object, const char* key, bool fallback, const std::string& where) {
    auto it = object.find(key);
    return it == object.end() ? fallback : Boolean(*it, where + " \"" + key + "\"");
}

std::string StringOr(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    auto it = object.find(key);
    return it == object.end() ? fallback : String(*it, where + " \"" + key + "\"");
}

}  // namespace engine::animfile
