/*
 * Turns arbitrary bytes into short printable text for messages. Both public functions go through
 * Escape, which copies printable ASCII and well-formed UTF-8, and writes control codes and stray
 * bytes as escapes. Utf8Length decides which of the two a high byte belongs to.
 */
#include "engine/core/Untrusted.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence starting at text[i], or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // Leads from 0xF5 up pass the three-byte test above, so they are turned back here.
    if (lead >= 0xF5) n = 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (lead == 0xE0 && byte(i + 1) < 0xA0) return 0;
    if (lead == 0xED && byte(i + 1) >= 0xA0) return 0;
    if (lead == 0xF0 && byte(i + 1) < 0x90) return 0;
    if (lead == 0xF4 && byte(i + 1) >= 0x90) return 0;
    return n;
}

// The bound counts escaped output and is tested before each character, so no character is split
// and the last may end slightly past it.
std::string Escape(std::string_view text, size_t maxBytes, bool quoted) {
    std::string out;
    size_t i = 0;
    for (; i < text.size() && out.size() < maxBytes; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c >= 0x80) {
            const size_t n = Utf8Length(text, i);
            if (n == 2 && c == 0xC2 && static_cast<uint8_t>(text[i + 1]) < 0xA0) {
                // U+0080 to U+009F: control codes too (U+009B starts a terminal command).
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04X", static_cast<uint8_t>(text[i + 1]));
                out += code;
                ++i;
                continue;
            }
            if (n) {
                out.append(text.substr(i, n));
                i += n - 1;
                continue;
            }
        } else if (c >= 0x20 && c != 0x7F) {
            if (quoted && (c == '"' || c == '\\')) out += '\\';
            out += static_cast<char>(c);
            continue;
        }
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else {
            // A malformed byte lands here alone; the next byte is then tried as a fresh start.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace

std::string QuoteUntrusted(std::string_view text, size_t maxBytes) { return "\"" + Escape(text, maxBytes, true) + "\""; }

std::string EscapeUntrusted(std::string_view text, size_t maxBytes) { return Escape(text, maxBytes, false); }

}  // namespace engine
