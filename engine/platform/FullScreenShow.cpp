/*
 * Runs one showing of a full-screen ad: Start either refuses and posts the failure, or posts the
 * opening events and puts up a card whose end posts the rest.
 */
#include "engine/platform/FullScreenShow.h"

namespace engine::platform {

bool FullScreenShow::Start(World& world, const Lifetime& owner, const AdOutcome& outcome, std::string caption,
                           Script script) {
    PlatformEvents& events = PlatformEvents::Of(world);
    // The card keeps a copy of this lambda, so a strong owner here would let events outlive the
    // ad.
    auto post = [&events, weak = std::weak_ptr<int>(owner)](const std::function<void()>& fn) {
        if (!fn) return;
        if (auto owner = weak.lock()) events.Post(owner, 1, fn);
    };
    if (outcome.showFails || AdCard::anyOpen()) {
        const std::string reason = outcome.showFails ? "The ad could not be presented." : "Another ad is already showing.";
        if (script.failed) post([failed = script.failed, reason] { failed(reason); });
        return false;
    }
    post(script.opened);
    post(script.impression);
    if (outcome.clicked) post(script.clicked);
    card_ = std::make_unique<AdCard>(world, outcome, std::move(caption),
                                     [post, earned = script.earned, closed = script.closed](bool watched) {
                                         // Posted before closed; both fall due in the same frame
                                         // and arrive in posting order.
                                         if (watched) post(earned);
                                         post(closed);
                                     });
    return true;
}

}  // namespace engine::platform
