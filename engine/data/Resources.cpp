/*
 * Loads prefab templates by resource path and keeps the parsed ones in memory. Load wraps TryLoad,
 * which asks the cache first, then maps the path to a file and passes the parser this same object,
 * so templates held inside a template can come back through TryLoad. loading_ holds the paths
 * whose parse is still running, shared by such nested calls. The constructor also declares the
 * layer names listed in layers.json.
 */
#include "engine/data/Resources.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/data/ContentLimits.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"
#include "engine/data/Prefab.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

Resources::Resources(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {
    // Layers the content adds to the built-in ones.
    const std::string file = (root_ / "layers.json").string();
    std::ifstream in(root_ / "layers.json");
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    if (auto trouble = JsonTroubleLine(text.str(), file)) {
        Log::Error(*trouble);
        return;
    }
    // Parses without exceptions and allows comments; a failed parse gives a discarded value, which
    // the array test below turns away.
    auto layers = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!layers.is_array()) {
        Log::Error(file + ": expected a list of layer names");
        return;
    }
    for (auto& l : layers)
        if (!l.is_string() || Layers::Declare(l.get<std::string>()) < 0)
            Log::Error(file + ": cannot declare layer " + DescribeJson(l));
}

Resources::~Resources() = default;

bool Resources::IsSafeResourcePath(std::string_view path) {
    // "a//b" is caught in the loop instead, as an empty segment.
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' '))
                return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::TemplateFile(std::string_view path) const {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    // Appends the extension as text, so a dot in the name survives: "a.b" becomes "a.b.json".
    return root_ / "templates" / (std::string(path) + ".json");
}

bool Resources::Exists(std::string_view path) const {
    auto file = TemplateFile(path);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

const Prefab* Resources::Load(std::string_view path) {
    auto loaded = TryLoad(path);
    if (!loaded) Log::Error(loaded.error());
    return loaded ? *loaded : nullptr;
}

Result<const Prefab*> Resources::TryLoad(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    auto file = TemplateFile(path);
    if (!file)
        return Error{"template " + QuoteUntrusted(path) + ": not a valid resource path (names separated by '/')"};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec))
        return Error{"template \"" + std::string(path) + "\": no file " + file->string()};
    // If A holds B and B holds A, the second request for A lands here: A is not cached until its
    // parse ends.
    if (loading_.count(path))
        return Error{file->string() + ": template \"" + std::string(path) + "\" contains itself"};
    if (loading_.size() >= limits::kTemplateDepth)
        return Error{file->string() + ": templates nested deeper than " + std::to_string(limits::kTemplateDepth) +
                     " levels (each holding the next)"};
    loading_.emplace(path);
    ++filesRead_;
    auto parsed = Prefab::ParseTemplateFile(*file, std::string(path), *this);
    // Must run before the error return, or a broken template would be reported as containing
    // itself on the next try.
    loading_.erase(loading_.find(path));
    if (!parsed) return Error{parsed.error()};
    // Taken before the move; the Prefab stays where it is when its unique_ptr moves into the
    // cache.
    const Prefab* result = parsed->get();
    cache_.emplace(std::string(path), std::move(*parsed));
    return result;
}

}  // namespace engine
