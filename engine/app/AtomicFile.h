#pragma once
// Small text files the player's settings live in, read whole and replaced
// atomically: the old file stays whole on disk until the new one is complete,
// so a crash or a power cut mid-save never leaves half a file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadResult { Ok, Missing, Failed, TooLarge };

// Far beyond anything we write; a bigger file is not ours and is not worth reading.
inline constexpr std::size_t kMaxSmallFileSize = 1 << 20;

// Reads a whole regular file of at most kMaxSmallFileSize bytes. Missing stays
// silent (that is every first run); Failed fills `why`. Never blocks: a pipe or
// a device in the file's place is opened without waiting and refused. TooLarge
// leaves the first kMaxSmallFileSize bytes in `out`, for a bounded copy.
ReadResult ReadSmallFile(const std::filesystem::path& path, std::string& out, std::string& why);

// Replaces `path` with `content`: a temporary file beside it, flushed to disk,
// renamed over the old one, the directory flushed too. Creates the directory
// when missing. Never writes through a link (a link in the file's place is
// itself replaced by the file, what it pointed at untouched) and never replaces
// anything but a regular file. Temporaries that interrupted saves left behind
// are removed. False with the reason in `why` on any failure; never throws.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& why);

}  // namespace engine
