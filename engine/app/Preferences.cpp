#include "engine/app/Preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "# oldhouse preferences v1";
// Far beyond anything we write; a bigger file is not ours and is not worth reading.
constexpr off_t kMaxFileSize = 1 << 20;
constexpr std::string_view kCorruptSuffix = ".corrupt";

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Log-safe rendering of untrusted bytes: control characters and non-ASCII become
// \xNN and long input is cut, so junk in a file cannot mangle the log.
std::string Printable(std::string_view text, std::size_t maxLength = 60) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == maxLength) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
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

// Reads a whole regular file. A missing file stays silent (that is every first
// run); one that exists but cannot be read is warned about here.
enum class ReadResult { Ok, Missing, Failed, TooLarge };

ReadResult ReadWholeFile(const fs::path& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        Log::Warning("Preferences file " + Quoted(path) + " could not be opened (" + ErrnoText(errno) +
                     "); starting with empty preferences.");
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Log::Warning("Preferences path " + Quoted(path) +
                     " is not a regular file; starting with empty preferences.");
        return ReadResult::Failed;
    }
    if (info.st_size > kMaxFileSize) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            Log::Warning("Preferences file " + Quoted(path) + " could not be read (" + ErrnoText(error) +
                         "); starting with empty preferences.");
            return ReadResult::Failed;
        }
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > static_cast<std::size_t>(kMaxFileSize)) {  // grew while we read
            ::close(fd);
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

struct ParseError {
    std::size_t line = 0;
    std::string expected;
    std::string found;
};

// All or nothing: one bad line means we do not trust any of the file.
bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& out, ParseError& error) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";  // some editors add it on save
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on Windows

        auto fail = [&](std::string expected) {
            error = {lineNumber, std::move(expected), Printable(line)};
            return false;
        };
        if (lineNumber == 1) {
            if (line != kHeader) return fail("the header line '" + std::string(kHeader) + "'");
            continue;
        }
        if (line.empty()) continue;

        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail("a 'key=value' line");
        const std::string_view key = line.substr(0, equals);
        if (!Preferences::IsValidKey(key))
            return fail("a key of 1 to " + std::to_string(Preferences::kMaxKeyLength) +
                        " characters without control characters");
        const std::string_view digits = TrimBlanks(line.substr(equals + 1));
        int value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec == std::errc::result_out_of_range)
            return fail("an integer between " + std::to_string(INT_MIN) + " and " + std::to_string(INT_MAX));
        if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty())
            return fail("an integer value after '='");
        out.insert_or_assign(std::string(key), value);
    }
    return true;
}

// Follows symlinks so that a preferences file linked from elsewhere (dotfile
// setups) is updated in place instead of the link being replaced by a file.
fs::path ResolveLinks(const fs::path& path) {
    fs::path current = path;
    for (int depth = 0; depth < 16; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)) || ec) return current;
        fs::path target = fs::read_symlink(current, ec);
        if (ec) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Unique within the process by the counter and across processes by the pid;
// the leading dot keeps it out of the way if a crash ever leaves one behind.
fs::path TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter.fetch_add(1)));
}

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) { Load(); }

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
    values_.clear();
    std::string content;
    switch (ReadWholeFile(file_, content)) {
        case ReadResult::Missing:
        case ReadResult::Failed: return;
        case ReadResult::TooLarge:
            loadedCorrupt_ = true;
            Log::Warning("Preferences file " + Quoted(file_) + " is larger than " + std::to_string(kMaxFileSize) +
                         " bytes, expected a small text file; starting with empty preferences.");
            return;
        case ReadResult::Ok: break;
    }
    if (content.empty()) return;  // nothing there to lose or to complain about

    std::map<std::string, int, std::less<>> parsed;
    ParseError error;
    if (!Parse(content, parsed, error)) {
        loadedCorrupt_ = true;
        Log::Warning("Preferences file " + Quoted(file_) + " line " + std::to_string(error.line) + ": expected " +
                     error.expected + ", found " + error.found +
                     ". Starting with empty preferences; the next save keeps the old file as " +
                     Quoted(file_.string() + std::string(kCorruptSuffix)) + ".");
        return;
    }
    values_ = std::move(parsed);
}

bool Preferences::Save() {
    // Saving runs on quit and from menus: a failure must cost the settings, not the game.
    try {
        const fs::path target = ResolveLinks(file_);
        const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
        auto fail = [&](const std::string& why) {
            Log::Warning("Could not save preferences to " + Quoted(target) + ": " + why);
            return false;
        };

        std::error_code ec;
        fs::create_directories(directory, ec);
        if (ec) return fail("cannot create directory " + Quoted(directory) + " (" + ec.message() + ")");

        std::string content(kHeader);
        content += '\n';
        for (const auto& [key, value] : values_) {
            content += key;
            content += '=';
            content += std::to_string(value);
            content += '\n';
        }

        if (loadedCorrupt_) {
            // The player may want what was in there; keep it beside the fresh file.
            const fs::path backup = target.string() + std::string(kCorruptSuffix);
            fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
            if (ec && ec != std::errc::no_such_file_or_directory)
                Log::Warning("Could not keep the unreadable preferences file as " + Quoted(backup) + " (" +
                             ec.message() + ").");
        }

        fs::path temporary;
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temporary = TemporaryName(target);
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                return fail("cannot create " + Quoted(temporary) + " (" + ErrnoText(errno) + ")");
        }
        if (fd < 0) return fail("no free temporary file name in " + Quoted(directory));

        auto discard = [&](const std::string& why) {
            const int error = errno;
            if (fd >= 0) ::close(fd);
            ::unlink(temporary.c_str());
            return fail(why + " (" + ErrnoText(error) + ")");
        };
        if (!WriteAll(fd, content)) return discard("writing failed");
        // Data must be on disk before the rename publishes it, or a crash could
        // leave an empty file where the old settings used to be.
        if (::fsync(fd) != 0) return discard("flushing to disk failed");
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0) return discard("closing failed");
        if (::rename(temporary.c_str(), target.c_str()) != 0) return discard("replacing the old file failed");

        // The rename itself lives in the directory; sync it so it survives a power cut.
        const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL || errno == ENOTSUP;
            const int error = errno;
            ::close(dirFd);
            if (!synced)
                return fail("the new file is in place but the directory could not be flushed (" + ErrnoText(error) +
                            ")");
        }
        loadedCorrupt_ = false;
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Could not save preferences: ") + e.what());
        return false;
    } catch (...) {
        Log::Warning("Could not save preferences: unexpected error.");
        return false;
    }
}

}  // namespace engine
