#pragma once
// Where the privacy-policy page lives. The consent flow opens it; this is only
// the address, which release configuration may replace.
#include <string>
#include <string_view>

namespace game {

class SetupGame {
public:
    static constexpr std::string_view kDefaultLinkPolicy = "https://example.com/oldhouse/privacy-policy";

    static inline std::string _LinkPolicy{kDefaultLinkPolicy};

    // Takes web addresses only (http or https): the page is handed to the
    // system browser, which must never be asked to open a file or run a scheme
    // handler. False, with the address left as it was, for anything else.
    static bool SetLinkPolicy(std::string_view address);
};

}  // namespace game
