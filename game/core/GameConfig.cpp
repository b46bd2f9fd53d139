#include "game/core/GameConfig.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/core/VariblesGlobal.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <regex>

namespace game {

namespace {

struct AddressKey {
    GameConfig::Address which;
    const char* key;
};
constexpr AddressKey kAddressKeys[] = {
    {GameConfig::Address::StorePage, "storePage"},       {GameConfig::Address::DeveloperPage, "developerPage"},
    {GameConfig::Address::PrivacyPolicy, "privacyPolicy"}, {GameConfig::Address::ConnectivityProbe, "connectivityProbe"},
    {GameConfig::Address::Discord, "discord"},           {GameConfig::Address::TikTok, "tiktok"},
    {GameConfig::Address::YouTube, "youtube"},           {GameConfig::Address::Telegram, "telegram"},
    {GameConfig::Address::Instagram, "instagram"},
};

std::array<std::string, std::size(kAddressKeys)>& Addresses() {
    static std::array<std::string, std::size(kAddressKeys)> addresses;
    return addresses;
}

struct UnitKey {
    const char* key;
    std::string* field;
    bool admob;  // an application publisher number, a slash, a unit number; else a short dash-separated code
};

bool LooksLikeUnit(const std::string& value, bool admob) {
    static const std::regex admobForm(R"(ca-app-pub-[0-9]+/[0-9]+)");
    static const std::regex yandexForm(R"([A-Za-z0-9]+(-[A-Za-z0-9]+)+)");
    return std::regex_match(value, admob ? admobForm : yandexForm);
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
        const nlohmann::json* v = adUnits && adUnits->is_object() && adUnits->contains(u.key) ? &(*adUnits)[u.key] : nullptr;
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
        if (v && v->is_string() && engine::Application::IsOpenableUrl(v->get<std::string>())) {
            Addresses()[i] = v->get<std::string>();
            continue;
        }
        problem(file.string() + ": addresses." + key + ": expected an http or https address" + (v ? "" : ", got nothing") +
                "; it is not offered");
    }
    return problems;
}

const std::string& GameConfig::Get(Address which) {
    for (size_t i = 0; i < std::size(kAddressKeys); ++i)
        if (kAddressKeys[i].which == which) return Addresses()[i];
    static const std::string kNone;
    return kNone;
}

bool GameConfig::Open(Address which) {
    const std::string& url = Get(which);
    return !url.empty() && engine::Application::OpenURL(url);
}

void GameConfig::Clear() {
    for (std::string& a : Addresses()) a.clear();
}

}  // namespace game
