/*
 * Turns the JSON text files on disk into LangTexts values and decides, text by text, whether a
 * translation may replace its English. ReadBase loads the English file on its own; its result,
 * once the caller has fitted it to a table, goes to ReadOver as the measure for another language.
 * Both go through ReadObject, which handles open and parse failures, and ReadOver passes each
 * candidate text to CheckedText. Nothing is logged here: each failure is appended to the caller's
 * problems list and reading goes on with what is left.
 */
#include "game/text/LangFiles.h"

#include "engine/core/Untrusted.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using nlohmann::json;

// Holds the folder set by SetContentRoot, empty until then. Being a function-local static, it is
// constructed on first use, so the order in which source files are initialised does not matter.
std::optional<std::filesystem::path>& RootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// Counts the breaks, not the lines: "a\nb" gives 1 and an empty text gives 0.
std::ptrdiff_t LineBreaks(std::string_view text) { return std::count(text.begin(), text.end(), '\n'); }

// The names of a text's blanks ("{action}"), sorted: the code fills them by
// name, so a translation must keep every one, spelt as in English.
std::vector<std::string> BlankNames(std::string_view text) {
    // Repeats are kept, so a blank used twice in English must appear twice in the translation.
    // Sorting lets a translation change the word order: "{key} does {action}" and "{action}:
    // {key}" both give action, key.
    std::vector<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        // An opening brace that is never closed is plain text, and no later one can be closed
        // either, so the scan ends.
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Formats blank names for a problem line: action and key become "{action}, {key}", and an empty
// list reads "none".
std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "{" : ", {") + n + "}";
    return out.empty() ? "none" : out;
}

// Keys come from the file, so they pass through the engine's quoting for untrusted text before
// they land in a message.
std::string Quoted(std::string_view s) { return engine::QuoteUntrusted(s); }

// The file as a JSON object, or nothing with the reason in problems.
std::optional<json> ReadObject(const std::filesystem::path& file, std::string_view consequence,
                               std::vector<std::string>& problems) {
    // Binary mode keeps the bytes as they are on disk, so the byte position reported for a parse
    // error matches the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file.string() + ": cannot be opened; " + std::string(consequence));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    json root;
    // The engine's own check sees the raw text before the parser does; if it has something to
    // report, that line is used and the parse is not tried.
    if (auto trouble = engine::JsonTroubleLine(text.str(), file.string())) {
        problems.push_back(*trouble + "; " + std::string(consequence));
        return std::nullopt;
    }
    try {
        root = json::parse(text.str());
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so it has to be caught first for the byte
        // position to be reported.
        problems.push_back(file.string() + ": not valid UTF-8 JSON (stops making sense at byte " +
                           std::to_string(e.byte) + "); " + std::string(consequence));
        return std::nullopt;
    } catch (const json::exception& e) {
        problems.push_back(file.string() + ": not valid JSON (" + engine::EscapeUntrusted(e.what(), 200) + "); " +
                           std::string(consequence));
        return std::nullopt;
    }
    // Valid JSON can still be a list or a bare value. Both callers look up fields by name, so
    // anything but an object is refused here.
    if (!root.is_object()) {
        problems.push_back(file.string() + ": expected an object of texts, found " + root.type_name() + "; " +
                           std::string(consequence));
        return std::nullopt;
    }
    return root;
}

// One translated text checked against its English; nothing when it fails.
std::optional<std::string> CheckedText(const json& value, std::string_view english, const std::string& where,
                                       std::vector<std::string>& problems) {
    // The type is tested first because get_ref throws on a value that is not a string. Each check
    // returns at its first failure, so one text adds at most one problem line.
    if (!value.is_string()) {
        problems.push_back(where + ": expected a text, found " + value.type_name() + "; keeping English");
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (LineBreaks(text) != LineBreaks(english)) {
        problems.push_back(where + ": expected " + std::to_string(LineBreaks(english)) +
                           " line break(s) as in English, found " + std::to_string(LineBreaks(text)) +
                           "; keeping English");
        return std::nullopt;
    }
    if (BlankNames(text) != BlankNames(english)) {
        problems.push_back(where + ": expected the blanks " + Listed(BlankNames(english)) + " as in English, found " +
                           Listed(BlankNames(text)) + "; keeping English");
        return std::nullopt;
    }
    return text;
}

}  // namespace

// Affects later reads only: a table that is already filled keeps its texts until its flag is
// cleared and it fills again.
void LangFiles::SetContentRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::filesystem::path LangFiles::ContentRoot() {
    return RootOverride() ? *RootOverride() : engine::WorldOptions::DefaultContentRoot();
}

// For table "VariblesGlobalTextOwn" and language "German" this gives
// lang/VariblesGlobalTextOwn/German.json under the content root.
std::filesystem::path LangFiles::PathOf(std::string_view table, std::string_view language) {
    return ContentRoot() / "lang" / table / (std::string(language) + ".json");
}

// Returns nothing only when the file as a whole is unusable; a single bad field is reported and
// the rest is still returned. The texts are not yet compared with what a table expects, which is
// left to the caller.
std::optional<LangTexts> LangFiles::ReadBase(const std::filesystem::path& file, std::vector<std::string>& problems) {
    const auto root = ReadObject(file, "no English texts", problems);
    if (!root) return std::nullopt;
    LangTexts texts;
    for (const auto& [key, value] : root->items()) {
        const std::string where = file.string() + ": field " + Quoted(key);
        if (key == "_T") {
            if (!value.is_array()) {
                problems.push_back(where + ": expected a list of texts, found " + value.type_name());
                continue;
            }
            for (const auto& entry : value) {
                // A hole would shift every later entry, so a bad entry still takes its place.
                texts.list.push_back(entry.is_string() ? entry.get<std::string>() : "-");
                // The placeholder is already in the list, so its index is the size minus one.
                if (!entry.is_string())
                    problems.push_back(where + "[" + std::to_string(texts.list.size() - 1) +
                                       "]: expected a text, found " + entry.type_name());
            }
        } else if (value.is_string()) {
            texts.named.emplace(key, value.get<std::string>());
        } else {
            problems.push_back(where + ": expected a text, found " + value.type_name());
        }
    }
    return texts;
}

LangTexts LangFiles::ReadOver(const LangTexts& english, const std::filesystem::path& file,
                              std::vector<std::string>& problems) {
    // Starts as a full copy of English, so an early return or a rejected text leaves the English
    // in place without further work.
    LangTexts texts = english;
    const auto root = ReadObject(file, "keeping English", problems);
    if (!root) return texts;
    const std::string prefix = file.string() + ": field ";

    // Walks English's keys rather than the file's, so missing fields are noticed and the result
    // has exactly English's keys. Each text is still English when it is checked and is replaced
    // only afterwards.
    for (auto& [key, text] : texts.named) {
        const auto found = root->find(key);
        if (found == root->end()) {
            problems.push_back(prefix + Quoted(key) + ": missing; keeping English");
            continue;
        }
        if (auto checked = CheckedText(*found, text, prefix + Quoted(key), problems)) text = std::move(*checked);
    }

    // A missing list counts as a problem only if English has entries, so a table made of named
    // fields alone needs no "_T" in its files.
    if (const auto list = root->find("_T"); list == root->end()) {
        if (!english.list.empty()) problems.push_back(prefix + "\"_T\": missing; keeping English");
    } else if (!list->is_array() || list->size() != english.list.size()) {
        // Entries are matched by position, so with a different length it is unclear which text
        // belongs where, and the whole list stays English. With 61 English entries, a list of 60
        // is refused outright.
        problems.push_back(prefix + "\"_T\": expected a list of " + std::to_string(english.list.size()) +
                           " texts as in English, found " +
                           (list->is_array() ? std::to_string(list->size()) + " entries" : list->type_name()) +
                           "; keeping English");
    } else {
        // The lengths are equal here, so one index serves both lists, and a bad entry costs only
        // itself.
        for (std::size_t i = 0; i < texts.list.size(); ++i)
            if (auto checked =
                    CheckedText((*list)[i], texts.list[i], prefix + "\"_T\"[" + std::to_string(i) + "]", problems))
                texts.list[i] = std::move(*checked);
    }

    // The opposite direction to the first loop: fields only the translation has are reported,
    // which brings a misspelt key to light next to the "missing" line for the right one.
    for (const auto& [key, value] : root->items())
        if (key != "_T" && !english.named.contains(key))
            problems.push_back(prefix + Quoted(key) + ": English has no such field; ignored");
    return texts;
}

}  // namespace game
