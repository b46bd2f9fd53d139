/*
 * Fills the three text tables from their language files and answers lookups in them. Each table
 * describes itself to Fill as a Table value; Fill reads English, fits it to the table, writes it
 * out, then writes the checked translation over it if the current language has one. InitializeOnce
 * guards this with a flag per table, and ClearTextTables resets the flags so that the next
 * _Initialization loads again. The keyed table initialises itself in Get and Has, while the other
 * two need _Initialization called before their fields are read. The rest picks the language, tells
 * its writing direction and fills named blanks.
 */
#include "game/text/VariblesGlobalText.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/LangFiles.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace game {
namespace {

using NamedText = std::pair<std::string_view, std::string*>;

// clang-format off
#define T(name) NamedText{#name, &VariblesGlobalText::name}
// Ties each name in the JSON to the static field that holds its text. Field, FitToTable and Write
// all work from this list, so a new field needs a row here to be loaded or found by name. Text102
// has no row, so Field returns null for it.
const NamedText kNamedTexts[] = {
    T(Text1), T(Text2), T(Text3), T(Text4), T(Text5), T(Text6),
    T(Text7), T(Text8), T(Text9), T(Text10), T(Text11), T(Text12),
    T(Text13), T(Text14), T(Text15), T(Text16), T(Text17), T(Text18),
    T(Text19), T(Text20), T(Text21), T(Text22), T(Text23), T(Text24),
    T(Text25), T(Text26), T(Text27), T(Text28), T(Text29), T(Text30),
    T(Text31), T(Text32), T(Text33), T(Text34), T(Text35), T(Text36),
    T(Text37), T(Text38), T(Text39), T(Text40), T(Text41), T(Text42),
    T(Text43), T(Text44), T(Text45), T(Text46), T(Text47), T(Text48),
    T(Text49), T(Text50), T(Text51), T(Text52), T(Text53), T(Text54),
    T(Text55), T(Text56), T(Text57), T(Text58), T(Text59), T(Text60),
    T(Text61), T(Text62), T(Text63), T(Text64), T(Text65), T(Text66),
    T(Text67), T(Text68), T(Text69), T(Text70), T(Text71), T(Text72),
    T(Text73), T(Text74), T(Text75), T(Text76), T(Text77), T(Text78),
    T(Text79), T(Text80), T(Text81), T(Text82), T(Text83), T(Text84),
    T(Text85), T(Text86), T(Text87), T(Text88), T(Text89), T(Text90),
    T(Text91), T(Text92), T(Text93), T(Text94), T(Text95), T(Text96),
    T(Text97), T(Text98), T(Text99), T(Text100), T(Text101), T(Text103),
    T(Text104), T(Text105), T(Text106), T(Text107), T(Text108), T(Text109),
    T(Text110), T(Text111), T(Text112), T(Text113), T(Text114), T(Text115),
    T(Text116), T(Text117), T(Text118), T(NO_translate1), T(NO_translate2), T(NO_translate3),
    T(TextHell1), T(TextHell2), T(TextHell3),
};
#undef T
// clang-format on

using KeyedTexts = std::map<std::string, std::string, std::less<>>;

// What one table is made of, so all three fill the same way. A table either
// names its texts in code (named, list) or takes the English file's keys
// (keyed).
struct Table {
    std::string_view folder;
    std::span<const NamedText> named;
    // The table's whole array, which may be longer than englishEntries but must not be shorter,
    // since Write copies that many entries into it.
    std::span<std::string> list;
    std::size_t englishEntries;  // list entries with a text; the rest stay "-"
    std::span<const std::string_view> languages;
    // A reference to the table's own SelectLanguage, so Fill can record there which language it
    // was filled for.
    std::string& selectLanguage;
    // Set only for the table whose keys come from the English file; null means the fields are
    // fixed by named.
    KeyedTexts* keyed = nullptr;
};

// English must carry exactly the table's texts: what it lacks shows "-", what
// it has beyond them is dropped, so translations are checked against the table.
void FitToTable(LangTexts& english, const Table& table, const std::filesystem::path& file,
                std::vector<std::string>& problems) {
    LangTexts fitted;
    // A keyed table accepts every English field. The swap leaves english.named empty, and named is
    // empty for such a table, so neither loop below has anything to do.
    if (table.keyed) fitted.named.swap(english.named);
    for (const auto& [name, field] : table.named) {
        if (auto found = english.named.find(name); found != english.named.end())
            fitted.named.emplace(name, std::move(found->second));
        else
            problems.push_back(file.string() + ": field \"" + std::string(name) + "\": missing; it shows \"-\"");
    }
    // Names moved into fitted still have their keys in english.named, so only keys the table does
    // not know are reported.
    for (const auto& [key, text] : english.named)
        if (!fitted.named.contains(key))
            problems.push_back(file.string() + ": field \"" + key + "\": the table has no such text; ignored");
    if (english.list.size() != table.englishEntries)
        problems.push_back(file.string() + ": field \"_T\": expected " + std::to_string(table.englishEntries) +
                           " entries, found " + std::to_string(english.list.size()));
    // Cuts or pads to the exact length: for 61 entries, a file with 58 gains three "-" and one
    // with 64 loses its last three.
    english.list.resize(table.englishEntries, "-");
    fitted.list = std::move(english.list);
    english = std::move(fitted);
}

// Overwrites every named field, with "-" where there is no text, so nothing from an earlier
// language survives. In the list only the first texts.list.size() slots are touched; the slots
// after them keep the "-" set by InitializeOnce.
void Write(const LangTexts& texts, const Table& table) {
    if (table.keyed) *table.keyed = texts.named;
    for (const auto& [name, field] : table.named) {
        const auto found = texts.named.find(name);
        *field = found != texts.named.end() ? found->second : "-";
    }
    std::copy(texts.list.begin(), texts.list.end(), table.list.begin());
}

void Fill(const Table& table) {
    std::vector<std::string> problems;
    const auto englishFile = LangFiles::PathOf(table.folder, "English");
    std::optional<LangTexts> english = LangFiles::ReadBase(englishFile, problems);
    if (english) {
        FitToTable(*english, table, englishFile, problems);
        // English goes in first, so the table is complete even when the language has no file of
        // its own.
        Write(*english, table);
    } else {
        // The one line about the file says it all; without English no translation can be checked.
        Write(LangTexts{{}, std::vector<std::string>(table.englishEntries, "-")}, table);
        if (table.keyed) table.keyed->clear();
    }

    // Records the language asked for, even if the table has no texts in it and stays English.
    table.selectLanguage = TextLanguage();
    const bool translated =
        std::find(table.languages.begin(), table.languages.end(), table.selectLanguage) != table.languages.end();
    // "English" is in none of the Languages lists, so it takes no second read. ReadOver returns a
    // complete set, so this write replaces the whole table.
    if (english && translated)
        Write(LangFiles::ReadOver(*english, LangFiles::PathOf(table.folder, table.selectLanguage), problems), table);

    for (const auto& problem : problems) engine::Log::Warning(problem);
}

// Runs the fill once per run (until a language switch clears the flag); the
// list starts over as all "-" so entries without a text read as such.
template <typename TableType>
void InitializeOnce() {
    if (TableType::_InitializationVariblesGlobal) return;
    // Set before the fill, so a file that cannot be read is not tried again on every call;
    // ClearTextTables allows another attempt.
    TableType::_InitializationVariblesGlobal = true;
    if constexpr (requires { TableType::_T; }) TableType::_T.fill("-");
    TableType::_SetTranslate();
}

// Lives as long as the program, because Get hands out a reference to it.
const std::string kNoText = "-";

}  // namespace

// The player's pick is returned exactly as stored; only the system's name is mapped, so
// "ChineseTraditional" becomes "Chinese", the name used in the Languages lists.
std::string TextLanguage() {
    if (!VariblesGlobal::SelectLanguage.empty()) return VariblesGlobal::SelectLanguage;
    std::string system = engine::Application::systemLanguage();
    if (system == "ChineseSimplified" || system == "ChineseTraditional") return "Chinese";
    return system;
}

bool IsRightToLeft(std::string_view language) {
    // Of the languages the game speaks only Arabic; the others are kept so a
    // new language file needs no code.
    for (std::string_view rtl : {"Arabic", "Hebrew", "Persian", "Urdu"})
        if (language == rtl) return true;
    return false;
}

// Can skip the Chinese mapping of TextLanguage, since no form of Chinese is written right to left.
bool TextLanguageIsRightToLeft() {
    const std::string& picked = VariblesGlobal::SelectLanguage;
    return picked.empty() ? IsRightToLeft(engine::Application::systemLanguage()) : IsRightToLeft(picked);
}

// Goes through the text once, left to right, and never rescans inserted values, so a value
// containing braces is shown as it is. "{key}: {action}" with only key = "E" gives "E: {action}".
std::string FillIn(std::string_view text, Blanks values) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // Covers both endings, no further opening brace and one that is never closed: the
        // remaining text is copied unchanged.
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto* value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        out += value != values.end() ? value->second : text.substr(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

// Resets the flags only. The old texts stay readable until each table's next _Initialization,
// which the keyed table runs by itself on its next Get or Has.
void ClearTextTables() {
    VariblesGlobalText::_InitializationVariblesGlobal = false;
    VariblesGlobalTextConst::_InitializationVariblesGlobal = false;
    VariblesGlobalTextOwn::_InitializationVariblesGlobal = false;
}

// The pointer leads to the static field itself, so it stays valid for the whole run while a refill
// changes the text behind it.
const std::string* VariblesGlobalText::Field(std::string_view name) {
    for (const auto& [fieldName, field] : kNamedTexts)
        if (fieldName == name) return field;
    return nullptr;
}

void VariblesGlobalText::_Initialization() { InitializeOnce<VariblesGlobalText>(); }

// English supplies four list entries, so _T[0] to _T[3] carry texts and the other slots read "-".
void VariblesGlobalText::_SetTranslate() { Fill({Folder, kNamedTexts, _T, 4, Languages, SelectLanguage}); }

void VariblesGlobalTextConst::_Initialization() { InitializeOnce<VariblesGlobalTextConst>(); }

// Has no named fields; the 61 entries fill indexes 0 to 60 of the 201 slots.
void VariblesGlobalTextConst::_SetTranslate() { Fill({Folder, {}, _T, 61, Languages, SelectLanguage}); }

void VariblesGlobalTextOwn::_Initialization() { InitializeOnce<VariblesGlobalTextOwn>(); }

// Has neither fixed names nor a list, so everything goes through the map passed as keyed.
void VariblesGlobalTextOwn::_SetTranslate() { Fill({Folder, {}, {}, 0, Languages, SelectLanguage, &texts}); }

// The reference points into the map, which a refill replaces, so copy the text if it has to
// outlast a language switch.
const std::string& VariblesGlobalTextOwn::Get(std::string_view key) {
    _Initialization();
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : kNoText;
}

// Tells whether English has the key, whatever the current language, because ReadOver never adds or
// drops keys. If the English file could not be read, the map is empty and the answer is false for
// every key.
bool VariblesGlobalTextOwn::Has(std::string_view key) {
    _Initialization();
    return texts.contains(key);
}

}  // namespace game
