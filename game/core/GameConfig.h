#pragma once
// The game's configuration: the ad networks' unit identifiers and the web
// addresses (store page, developer page, privacy policy, connectivity probe,
// the maker's channels), read once at start from content/config.json.
//
// A missing file, key or bad value gives one clear line and that feature is off
// (an empty address opens nothing); the rest of the file still counts. Ad units
// go straight into VariblesGlobal, where the adapters read them.
#include <filesystem>
#include <string>
#include <string_view>

namespace game {

struct GameConfig {
    enum class Address { StorePage, DeveloperPage, PrivacyPolicy, ConnectivityProbe, Discord, TikTok, YouTube, Telegram, Instagram };

    // Reads <contentRoot>/config.json; returns the problems found, one per line (empty: none).
    static std::string Load(const std::filesystem::path& contentRoot);
    // The configured address, empty when it is not configured or was refused.
    static const std::string& Get(Address which);
    // Opens the address through the allow-listed opener; false when there is none.
    static bool Open(Address which);
    // Back to nothing configured (tests).
    static void Clear();
};

}  // namespace game
