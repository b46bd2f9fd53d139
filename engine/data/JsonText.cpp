/*
 * Scans raw JSON text once, front to back, for nesting past the limit and for numbers out of
 * range, and turns byte offsets into lines and columns. The scan steps over strings and comments
 * and stops at the first hit. It does not judge whether the text is valid JSON; malformed text is
 * left to the parser that follows.
 */
#include "engine/data/JsonText.h"

#include "engine/data/ContentLimits.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Whether the digits of a whole number (no sign) fit the 64 bits the readers hold.
bool FitsInteger(std::string_view digits, bool negative) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // Digit strings of equal length sort as numbers do, so no conversion can overflow:
    // 18446744073709551616 has the same 20 digits' length but sorts after the limit.
    const std::string_view most = negative ? "9223372036854775808" : "18446744073709551615";
    return digits.size() < most.size() || (digits.size() == most.size() && digits <= most);
}

std::optional<std::string> NumberTrouble(std::string_view token) {
    const bool whole = token.find_first_of(".eE") == std::string_view::npos;
    if (whole) {
        const bool negative = !token.empty() && token.front() == '-';
        if (!FitsInteger(token.substr(negative ? 1 : 0), negative))
            return "the whole number " + std::string(token.substr(0, 24)) + (token.size() > 24 ? "..." : "") +
                   " does not fit in 64 bits";
        return std::nullopt;
    }
    // strtod needs a terminated string, which a view does not promise. 1e999 comes back infinite
    // and is reported.
    const std::string copy(token);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value))
        return "the number " + copy.substr(0, 24) + (copy.size() > 24 ? "..." : "") + " is beyond the range of a double";
    return std::nullopt;
}

}  // namespace

std::optional<JsonTrouble> FindJsonTrouble(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t close = text.find("*/", i + 2);
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limits::kJsonDepth)
                return JsonTrouble{i, "lists and objects nested deeper than " + std::to_string(limits::kJsonDepth) + " levels"};
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            if (auto trouble = NumberTrouble(text.substr(i, end - i))) return JsonTrouble{i, *trouble};
            // Steps back to the token's last character, as the loop adds one. The token holds at
            // least the character that began it.
            i = end - 1;
        }
    }
    return std::nullopt;
}

std::optional<float> NarrowToFloat(double value) {
    // Written as a negated <= so that NaN, which fails any such comparison, is refused too.
    if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(value);
}

std::string LineAndColumn(std::string_view text, size_t byte) {
    // Columns count bytes: offset 4 in "ab", newline, "cd" gives 2:2.
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

std::optional<std::string> JsonTroubleLine(std::string_view text, const std::string& file) {
    auto trouble = FindJsonTrouble(text);
    if (!trouble) return std::nullopt;
    return file + ":" + LineAndColumn(text, trouble->byte) + ": " + trouble->what;
}

}  // namespace engine
