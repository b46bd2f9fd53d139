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
// silent (that is every first run); Failed fills `why`.
ReadResult ReadSmallFile(const std::filesystem::path& path, std::string& out, std::string& why);

// Replaces `path` with `content`: a temporary file beside it, flushed to disk,
// renamed over the old one, the directory flushed too. Creates the directory
// when missing and follows a symlinked target (dotfile setups). False with the
// reason in `why` on any failure; never throws.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& why);

}  // namespace engine
