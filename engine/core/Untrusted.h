#pragma once
// Text that came from outside (a file, a flag, a name in a scene) echoed in a
// message: quoted, cut to a bound, and with control bytes and broken UTF-8
// written as escapes, so a 50 MB key gives a short line and an escape sequence
// in a scene name never reaches the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// "\"text\"", at most maxBytes of the text, escaped; "..." marks a cut.
std::string QuoteUntrusted(std::string_view text, size_t maxBytes = 80);

// The same escaping without quotes, for a whole message line bounded to maxBytes.
std::string EscapeUntrusted(std::string_view text, size_t maxBytes);

}  // namespace engine
