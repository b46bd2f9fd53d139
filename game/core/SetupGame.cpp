#include "game/core/SetupGame.h"

#include "engine/core/Log.h"

namespace game {

namespace {
bool IsWebAddress(std::string_view a) {
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
        if (a.size() > scheme.size() && a.substr(0, scheme.size()) == scheme) {
            // Control characters and spaces have no place in an address handed to a browser.
            for (char c : a)
                if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
            return true;
        }
    return false;
}
}  // namespace

bool SetupGame::SetLinkPolicy(std::string_view address) {
    if (!IsWebAddress(address)) {
        engine::Log::Warning("SetupGame: privacy-policy address \"" + std::string(address) +
                             "\" ignored; expected an http:// or https:// address");
        return false;
    }
    _LinkPolicy.assign(address);
    return true;
}

}  // namespace game
