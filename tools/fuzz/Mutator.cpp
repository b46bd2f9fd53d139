#include "tools/fuzz/Mutator.h"

#include <algorithm>
#include <array>

namespace fuzz {

namespace {

constexpr std::array<const char*, 22> kTokens = {
    "1e400", "-1e400", "1e39", "99999999999999999999999", "-9223372036854775809", "18446744073709551616",
    "[[[[[[[[[[[[[[[[", "]]]]", "{\"a\":", "}", "null", "-0", "0.0000001", "\"\\u0000\"", "\"\\ud800\"",
    "\xff\xfe", "\x1b[2J", ",", ":", "\"template\": \"", "\"children\": [", "\n"};

constexpr size_t kMaxLength = 1 << 20;  // mutants stay about as big as real files

}  // namespace

std::string Mutator::Mutate(const std::string& input) {
    std::string s = input;
    const size_t rounds = 1 + Below(4);
    for (size_t i = 0; i < rounds; ++i) MutateOnce(s);
    if (s.size() > kMaxLength) s.resize(kMaxLength);
    return s;
}

void Mutator::MutateOnce(std::string& s) {
    const size_t at = Below(s.size() + 1);
    switch (Below(7)) {
        case 0:  // a flipped bit
            if (!s.empty()) s[std::min(at, s.size() - 1)] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:  // any byte
            if (!s.empty()) s[std::min(at, s.size() - 1)] = static_cast<char>(Below(256));
            break;
        case 2: {  // a stretch cut out
            const size_t n = std::min(s.size() - std::min(at, s.size()), 1 + Below(64));
            s.erase(std::min(at, s.size()), n);
            break;
        }
        case 3: {  // a stretch repeated, a few times over
            if (s.empty()) break;
            const size_t from = Below(s.size());
            const std::string piece = s.substr(from, 1 + Below(std::min<size_t>(256, s.size() - from)));
            const size_t times = 1 + Below(8);
            for (size_t k = 0; k < times; ++k) s.insert(std::min(at, s.size()), piece);
            break;
        }
        case 4:  // a token at the edge of a reader's range
            s.insert(std::min(at, s.size()), kTokens[Below(kTokens.size())]);
            break;
        case 5:  // cut short
            s.resize(at);
            break;
        default: {  // a number changed in place
            const size_t digit = s.find_first_of("0123456789", at);
            if (digit != std::string::npos) s.replace(digit, 1, kTokens[Below(6)]);
            break;
        }
    }
}

}  // namespace fuzz
