/*
 * Keeps integer settings in a map and stores them as text: a header line, then one key=value line
 * for each entry. The constructor loads the file; after that the getters and setters work on the
 * map alone, and changes reach the disk through Save. A file that is too large or does not parse
 * leaves the map empty, while its text waits in corruptText_ until Save has tried to put it in a
 * backup beside the new file. loadedCorrupt_ carries that duty from Load to Save.
 */
#include "engine/app/Preferences.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Save writes this line and Parse demands it to the letter, so changing it makes existing files
// count as corrupt.
constexpr std::string_view kHeader = "# oldhouse preferences v1";
constexpr std::string_view kCorruptSuffix = ".corrupt";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Log-safe rendering of untrusted bytes: control characters and non-ASCII become
// \xNN and long input is cut, so junk in a file cannot mangle the log.
std::string Printable(std::string_view text, std::size_t maxLength = 60) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit counts input bytes, so 60 bytes pass without dots and the 61st brings "...".
        // The output can be longer, as an escaped byte takes four characters.
        if (i == maxLength) {
            out += "...";
            break;
        }
        // As a signed char, a byte from 0x80 up would be negative and give a negative index into
        // kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            // High half first: a tab, 0x09, becomes \x09.
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Where and why parsing stopped. Lines count from 1, and `found` has already been through
// Printable, so it can go straight into the log.
struct ParseError {
    std::size_t line = 0;
    std::string expected;
    std::string found;
};

// All or nothing: one bad line means we do not trust any of the file.
bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& out, ParseError& error) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";  // some editors add it on save
    // For text shorter than the mark, substr returns what there is, so the comparison just fails.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. npos + 1 would wrap to 0, remove nothing and loop
        // forever, so that case takes the whole rest.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on Windows

        auto fail = [&](std::string expected) {
            error = {lineNumber, std::move(expected), Printable(line)};
            return false;
        };
        if (lineNumber == 1) {
            // This comes before empty lines are skipped, so a blank first line is an error too.
            if (line != kHeader) return fail("the header line '" + std::string(kHeader) + "'");
            continue;
        }
        if (line.empty()) continue;

        // The first '=' splits the line, and keys cannot contain one. "a=b=3" gives key "a" and
        // value "b=3", which is then refused.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail("a 'key=value' line");
        const std::string_view key = line.substr(0, equals);
        if (!Preferences::IsValidKey(key))
            return fail("a key of 1 to " + std::to_string(Preferences::kMaxKeyLength) +
                        " characters without control characters");
        // Blanks are trimmed from the value because from_chars does not skip them. The key is left
        // alone: "a = 5" sets the key "a " with its trailing space.
        const std::string_view digits = TrimBlanks(line.substr(equals + 1));
        int value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range)
            return fail("an integer between " + std::to_string(INT_MIN) + " and " + std::to_string(INT_MAX));
        // from_chars stops at the first character that does not fit and still reports success, so
        // "12abc" is caught only by the test that `ptr` reached the end.
        if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty())
            return fail("an integer value after '='");
        // When a key appears twice, the later line wins.
        out.insert_or_assign(std::string(key), value);
    }
    return true;
}

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) { Load(); }

// Tries XDG_CONFIG_HOME, then HOME, then the password database, then a relative path. It only
// works out the path and creates nothing. With XDG_CONFIG_HOME at /cfg the result is
// /cfg/oldhouse.
fs::path Preferences::DefaultDirectory() {
    // Relative values are ignored on purpose: they would depend on the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        const fs::path base(xdg);
        if (base.is_absolute()) return base / "oldhouse";
    }
    fs::path home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else {
        // Services and some sandboxes run without HOME; the password database still knows.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry gives 0 with `found` null, so both are tested. pw_dir points
        // into `buffer`; the assignment to `home` copies it before the buffer goes away.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && *found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty()) {
        Log::WarningOnce("preferences-no-home",
                         "Neither XDG_CONFIG_HOME nor HOME is set; keeping preferences under the working directory.");
        return fs::path(".config") / "oldhouse";
    }
    return home / ".config" / "oldhouse";
}

fs::path Preferences::DefaultFile() { return DefaultDirectory() / "preferences.txt"; }

bool Preferences::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (const char ch : key) {
        // Keys are written to the file unescaped, so '=' or a newline inside one would break its
        // line. Bytes from 0x80 up are accepted, and the length limit counts bytes.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '=' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    // One bad key in the file would make the next Load reject all of it, so it is stopped here and
    // the map stays unchanged.
    if (!IsValidKey(key)) {
        Log::Warning("Preferences: refusing key " + Printable(key) + ": a key must be 1 to " +
                     std::to_string(kMaxKeyLength) + " characters without '=', newlines or control characters.");
        return;
    }
    const auto it = values_.find(key);
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() { values_.clear(); }

void Preferences::Load() {
    // Clearing first means that each early return below leaves empty preferences.
    values_.clear();
    std::string content, why;
    switch (ReadSmallFile(file_, content, why)) {
        case ReadResult::Missing: return;
        case ReadResult::Failed:
            Log::Warning("Preferences file " + Quoted(file_) + " " + why + "; starting with empty preferences.");
            return;
        case ReadResult::TooLarge:
            loadedCorrupt_ = true;
            corruptText_ = std::move(content);  // only the first kMaxSmallFileSize bytes
            Log::Warning("Preferences file " + Quoted(file_) + " is larger than " + std::to_string(kMaxSmallFileSize) +
                         " bytes, expected a small text file; starting with empty preferences.");
            return;
        case ReadResult::Ok: break;
    }
    // A file of zero bytes has no header, yet it is not treated as corrupt and gets no backup.
    if (content.empty()) return;  // nothing there to lose or to complain about

    // Parse fills its map line by line, so after an error it holds the entries above the bad line.
    // A separate map keeps those out of values_.
    std::map<std::string, int, std::less<>> parsed;
    ParseError error;
    if (!Parse(content, parsed, error)) {
        loadedCorrupt_ = true;
        corruptText_ = std::move(content);
        Log::Warning("Preferences file " + Quoted(file_) + " line " + std::to_string(error.line) + ": expected " +
                     error.expected + ", found " + error.found +
                     ". Starting with empty preferences; the next save keeps the old file as " +
                     Quoted(file_.string() + std::string(kCorruptSuffix)) + ".");
        return;
    }
    values_ = std::move(parsed);
}

bool Preferences::Save() {
    std::string content(kHeader);
    content += '\n';
    for (const auto& [key, value] : values_) {
        content += key;
        content += '=';
        content += std::to_string(value);
        content += '\n';
    }

    // The backup goes first because the save below replaces the original. If it fails, that is
    // logged and the save goes on.
    if (loadedCorrupt_) {
        // The player may want what was in there; keep what was read (bounded)
        // beside the fresh file, saved the same careful way.
        const fs::path backup = file_.string() + std::string(kCorruptSuffix);
        std::string backupWhy;
        if (!WriteFileAtomically(backup, corruptText_, backupWhy))
            Log::Warning("Could not keep the unreadable preferences file as " + Quoted(backup) + " (" + backupWhy + ").");
    }
    std::string why;
    if (!WriteFileAtomically(file_, content, why)) {
        Log::Warning("Could not save preferences to " + Quoted(file_) + ": " + why);
        return false;
    }
    // Reached only when the new file has been saved. After a failure the flag and text remain, so
    // the next Save writes the backup again; after a success later saves leave the backup alone.
    loadedCorrupt_ = false;
    corruptText_.clear();
    return true;
}

}  // namespace engine
