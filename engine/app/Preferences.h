#pragma once
// Values kept between runs of the program (the game keeps only the player's
// advertising-consent answer), as integers by key in a plain text file a player
// can read or fix by hand. The file is read once at construction and only written by Save().
//
// A damaged file never stops the game: it reads as empty, with one warning, and
// the next Save() writes a fresh one (keeping the damaged bytes beside it as
// "<name>.corrupt" so nothing the player had is silently thrown away).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    // $XDG_CONFIG_HOME/oldhouse when that is set to an absolute path, else
    // $HOME/.config/oldhouse.
    static std::filesystem::path DefaultDirectory();
    static std::filesystem::path DefaultFile();  // DefaultDirectory()/preferences.txt

    // Keys: 1..128 bytes, no '=' and no control characters (newline included).
    static constexpr std::size_t kMaxKeyLength = 128;
    static bool IsValidKey(std::string_view key);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // A bad key is refused with a warning and nothing is stored.
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Replaces the file atomically: the old file stays whole until the new one
    // is complete on disk. Creates the directory when missing. Returns false
    // with a warning on any failure; never throws.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    void Load();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    // Set when the file on disk could not be understood; Save() keeps a copy first.
    bool loadedCorrupt_ = false;
    std::string corruptText_;  // what the unreadable file held, at most kMaxSmallFileSize bytes
};

}  // namespace engine
