#pragma once
// Reading the small hand-written animation files (controllers and clips). Every
// problem becomes one FormatError line that says where in the file it is and
// what was expected; the loaders put the file name in front.
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace engine::animfile {

// Ordered, so parameters and tracks keep the order the author wrote them in.
using Json = nlohmann::ordered_json;

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Comments are allowed, as in scene files.
Json Parse(const std::string& text);
// The file's text; throws FormatError when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

// content/<folder>/<name>.json, or empty when the name could leave the folder.
std::filesystem::path FileFor(const std::filesystem::path& contentRoot, const char* folder, std::string_view name);

// "1.5 s", for messages.
std::string Seconds(float seconds);

const Json& ExpectObject(const Json& value, const std::string& where);
const Json& ExpectArray(const Json& value, const std::string& where);
// Rejects keys outside the list, so a misspelt key is an error instead of a silent default.
void CheckKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& where);

float Number(const Json& value, const std::string& where);
bool Boolean(const Json& value, const std::string& where);
std::string String(const Json& value, const std::string& where);
Vec3 Vector3(const Json& value, const std::string& where);

// Optional members of an object, with the value to use when absent.
float NumberOr(const Json& object, const char* key, float fallback, const std::string& where);
bool BooleanOr(const Json& object, const char* key, bool fallback, const std::string& where);
std::string StringOr(const Json& object, const char* key, const std::string& fallback, const std::string& where);

}  // namespace engine::animfile
