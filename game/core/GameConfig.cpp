/*
 * Loads ad unit codes and web addresses from one JSON file and judges each value on its own. Load
 * empties the addresses, then writes accepted ad units into VariblesGlobal and accepted addresses
 * into a static array, logging and collecting one line for each value it turns down. Get and Open
 * read that array alone, so before Load they find nothing. The array shares its indices with the
 * key table, which both Load and Get walk.
 */
#include "game/core/GameConfig.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/core/VariblesGlobal.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <string_view>

namespace game {

namespace {

struct AddressKey {
    GameConfig::Address which;
    const char* key;
};
// A row's position is also its slot in the address array. Get searches by enum value, so the rows
// may stand in any order, but an Address without a row would read as empty.
constexpr AddressKey kAddressKeys[] = {
    {GameConfig::Address::StorePage, "storePage"},       {GameConfig::Address::DeveloperPage, "developerPage"},
    {GameConfig::Address::PrivacyPolicy, "privacyPolicy"}, {GameConfig::Address::ConnectivityProbe, "connectivityProbe"},
    {GameConfig::Address::Discord, "discord"},           {GameConfig::Address::TikTok, "tiktok"},
    {GameConfig::Address::YouTube, "youtube"},           {GameConfig::Address::Telegram, "telegram"},
    {GameConfig::Address::Instagram, "instagram"},
};

// A function-local static is built on first use, so it is ready however early a caller asks; its
// size follows the key table.
std::array<std::string, std::size(kAddressKeys)>& Addresses() {
    static std::array<std::string, std::size(kAddressKeys)> addresses;
    return addresses;
}

struct UnitKey {
    const char* key;
    std::string* field;
    bool admob;  // an application publisher number, a slash, a unit number; else a short dash-separated code
};

bool AllDigits(std::string_view s) {
    // The empty case needs its own test because all_of is true for an empty range; without it
    // "ca-app-pub-/" would pass as a unit.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// AdMob: "ca-app-pub-<publisher>/<unit>"; Yandex: alphanumeric words joined by dashes.
bool LooksLikeUnit(std::string_view value, bool admob) {
    if (admob) {
        constexpr std::string_view kPrefix = "ca-app-pub-";
        // substr shortens itself to what is there, so a value shorter than the prefix simply
        // compares unequal.
        if (value.substr(0, kPrefix.size()) != kPrefix) return false;
        value.remove_prefix(kPrefix.size());
        const size_t slash = value.find('/');
        // Split at the first slash: a second one lands in the unit part and fails the digit test.
        return slash != std::string_view::npos && AllDigits(value.substr(0, slash)) && AllDigits(value.substr(slash + 1));
    }
    size_t words = 0;
    // Runs up to and including the size so that a trailing dash is caught: "R-" reaches start 2,
    // finds an empty word and is refused, while "R-M" counts two words and leaves the loop with
    // start at 4.
    for (size_t start = 0; start <= value.size();) {
        const size_t dash = std::min(value.find('-', start), value.size());
        const std::string_view word = value.substr(start, dash - start);
        // The cast matters: isalnum is undefined for negative values, which bytes outside ASCII
        // can give where char is signed.
        if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            return false;
        ++words;
        start = dash + 1;
    }
    return words >= 2;
}

}  // namespace

std::string GameConfig::Load(const std::filesystem::path& contentRoot) {
    Clear();
    const std::filesystem::path file = contentRoot / "config.json";
    std::string problems;
    auto problem = [&](const std::string& line) {
        engine::Log::Warning(line);
        problems += line + "\n";
    };
    std::ifstream in(file);
    if (!in) {
        problem(file.string() + ": cannot open the configuration; no ads and no web addresses");
        return problems;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object, so bad
    // syntax and a wrong top-level type end in the same message.
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!config.is_object()) {
        problem(file.string() + ": not a JSON object; no ads and no web addresses");
        return problems;
    }

    const UnitKey units[] = {
        {"ADbanner", &VariblesGlobal::ADbanner, true},           {"ADinter", &VariblesGlobal::ADinter, true},
        {"ADrewad", &VariblesGlobal::ADrewad, true},             {"ADbannerYandex", &VariblesGlobal::ADbannerYandex, false},
        {"ADinterYandex", &VariblesGlobal::ADinterYandex, false}, {"ADrewadYandex", &VariblesGlobal::ADrewadYandex, false},
    };
    const nlohmann::json* adUnits = config.contains("adUnits") ? &config["adUnits"] : nullptr;
    for (const UnitKey& u : units) {
        // A missing section, a section that is not an object and a missing key all become null
        // here, which the message reports as "got nothing".
        const nlohmann::json* v = adUnits && adUnits->is_object() && adUnits->contains(u.key) ? &(*adUnits)[u.key] : nullptr;
        // is_string has to come first, since get<std::string> throws on a value of another type.
        if (v && v->is_string() && LooksLikeUnit(v->get<std::string>(), u.admob)) {
            *u.field = v->get<std::string>();
            continue;
        }
        u.field->clear();  // an empty unit: the adapter of that format loads nothing
        problem(file.string() + ": adUnits." + u.key + ": expected " +
                (u.admob ? "an identifier like \"ca-app-pub-123/456\"" : "a dash-separated code like \"R-M-123-4\"") +
                (v ? "" : ", got nothing") + "; that ad format is off");
    }

    const nlohmann::json* addresses = config.contains("addresses") ? &config["addresses"] : nullptr;
    for (size_t i = 0; i < std::size(kAddressKeys); ++i) {
        const char* key = kAddressKeys[i].key;
        const nlohmann::json* v = addresses && addresses->is_object() && addresses->contains(key) ? &(*addresses)[key] : nullptr;
        // A refused address needs no clearing, because Clear has already emptied its slot.
        if (v && v->is_string() && engine::Application::IsOpenableUrl(v->get<std::string>())) {
            Addresses()[i] = v->get<std::string>();
            continue;
        }
        problem(file.string() + ": addresses." + key + ": expected an http or https address" + (v ? "" : ", got nothing") +
                "; it is not offered");
    }
    return problems;
}

// The reference points into the shared array, so a later Load or Clear changes the text behind it;
// copy the string to keep it.
const std::string& GameConfig::Get(Address which) {
    for (size_t i = 0; i < std::size(kAddressKeys); ++i)
        if (kAddressKeys[i].which == which) return Addresses()[i];
    // Static because it is returned by reference and must outlive the call.
    static const std::string kNone;
    return kNone;
}

bool GameConfig::Open(Address which) {
    const std::string& url = Get(which);
    // An address that is not configured stops at the empty test and does not reach the opener.
    return !url.empty() && engine::Application::OpenURL(url);
}

void GameConfig::Clear() {
    for (std::string& a : Addresses()) a.clear();
}

}  // namespace game
