#include "engine/app/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }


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

std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + ".tmp-"; }

// Unique within the process by the counter and across processes by the pid;
// the leading dot keeps it out of the way if a crash ever leaves one behind.
fs::path TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter.fetch_add(1)));
}

// A save killed between creating its temporary and the rename leaves the
// temporary behind. Its name carries the saving process: once that process is
// gone, nobody will finish it.
void RemoveStaleTemporaries(const fs::path& target, const fs::path& directory) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        const bool alive = pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        struct stat info {};
        if (!alive && ::lstat(it->path().c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            ::unlink(it->path().c_str());
    }
}

bool Write(const fs::path& path, std::string_view content, std::string& why) {
    const fs::path& target = path;
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    auto fail = [&](const std::string& reason) {
        why = reason;
        return false;
    };

    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) return fail("cannot create directory " + Quoted(directory) + " (" + ec.message() + ")");
    // A link is replaced, not followed; a pipe, a device or a folder is never replaced.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode))
        return fail(Quoted(target) + " is not a regular file; left as it is");
    RemoveStaleTemporaries(target, directory);

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
    // Without O_NONBLOCK a pipe put in the file's place holds the open until a
    // writer comes, which is never; fstat then refuses it before any read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
        if (out.size() > kMaxSmallFileSize) {  // too large, or grew while we read
            out.resize(kMaxSmallFileSize);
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
