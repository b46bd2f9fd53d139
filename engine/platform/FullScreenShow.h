#pragma once
// One showing of a simulated full-screen ad, shared by both networks: the
// stand-in card covers the game, and the network's events follow in its order
// (opened, impression, a click if the viewer taps, then the reward when the
// card ran to the end, then closed), each posted to a later frame under the
// ad's lifetime so destroying the ad silences whatever is still pending.
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Simulation.h"
#include "engine/platform/StandIn.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::platform {

class FullScreenShow {
public:
    struct Script {
        std::function<void()> opened;
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void()> earned;  // set for rewarded formats only
        std::function<void()> closed;
        std::function<void(const std::string& reason)> failed;
    };

    // Opens the card, or posts `failed` when the outcome says showing fails or
    // another full-screen ad already covers the screen. False when it failed.
    bool Start(World& world, const Lifetime& owner, const AdOutcome& outcome, std::string caption, Script script);
    // The ad went away: the card closes without a word and the game resumes.
    void Cancel() { card_.reset(); }
    const AdCard* card() const { return card_.get(); }

private:
    std::unique_ptr<AdCard> card_;
};

}  // namespace engine::platform
