#include "engine/app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Follows symlinks so that a file linked from elsewhere is updated in place
// instead of the link being replaced by a file.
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

bool Write(const fs::path& path, std::string_view content, std::string& why) {
    const fs::path target = ResolveLinks(path);
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    auto fail = [&](const std::string& reason) {
        why = reason;
        return false;
    };

    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) return fail("cannot create directory " + Quoted(directory) + " (" + ec.message() + ")");

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail("cannot create " + Quoted(temporary) + " (" + ErrnoText(errno) + ")");
    }
    if (fd < 0) return fail("no free temporary file name in " + Quoted(directory));

    auto discard = [&](const std::string& reason) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return fail(reason + " (" + ErrnoText(error) + ")");
    };
    if (!WriteAll(fd, content)) return discard("writing failed");
    // Data must be on disk before the rename publishes it, or a crash could
    // leave an empty file where the old one used to be.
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
        if (!synced) return fail("the new file is in place but the directory could not be flushed (" + ErrnoText(error) + ")");
    }
    return true;
}

}  // namespace

ReadResult ReadSmallFile(const fs::path& path, std::string& out, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        why = "could not be opened (" + ErrnoText(errno) + ")";
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "is not a regular file";
        return ReadResult::Failed;
    }
    if (static_cast<std::size_t>(info.st_size) > kMaxSmallFileSize) {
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
            why = "could not be read (" + ErrnoText(error) + ")";
            return ReadResult::Failed;
        }
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > kMaxSmallFileSize) {  // grew while we read
            ::close(fd);
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string& why) {
    // Saving runs on quit and from menus: a failure must cost the file, not the game.
    try {
        return Write(path, content, why);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    } catch (...) {
        why = "unexpected error";
        return false;
    }
}

}  // namespace engine
