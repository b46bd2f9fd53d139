/*
 * Delivers callbacks and ticks by frame count. Post and AddTicker only queue work; SampleInput
 * advances the frame, runs what is due and then the tickers, skipping entries whose owner has
 * expired.
 */
#include "engine/platform/PlatformEvents.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine::platform {

PlatformEvents& PlatformEvents::Of(World& world) { return *world.system<PlatformEvents>(); }

void PlatformEvents::Post(const Lifetime& owner, int latencyFrames, std::function<void()> fn) {
    // Latencies below 1 count as 1: posted at frame 10 with latency 0, a callback is due at frame
    // 11.
    pending_.push_back({frame_ + static_cast<uint64_t>(std::max(1, latencyFrames)), serial_++, owner, std::move(fn)});
}

void PlatformEvents::AddTicker(const Lifetime& owner, std::function<void(float)> tick) {
    tickers_.push_back({owner, std::move(tick)});
}

size_t PlatformEvents::pendingCount() const {
    return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(),
                                             [](const Pending& p) { return !p.owner.expired(); }));
}

void PlatformEvents::SampleInput(World& world) {
    ++frame_;
    // Taken out first: a callback may post again (for a later frame) or cancel others.
    std::vector<Pending> due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.dueFrame > frame_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.serial < b.serial; });
    // The owner is tested just before each run, as an earlier callback in this batch may have
    // destroyed it.
    for (Pending& p : due)
        if (!p.owner.expired()) p.fn();

    std::erase_if(tickers_, [](const Ticker& t) { return t.owner.expired(); });
    const float dt = world.time().unscaledDeltaTime;
    // A copy, because a tick may call AddTicker and reallocate the vector; the new ticker first
    // runs next frame.
    std::vector<Ticker> ticking = tickers_;
    for (Ticker& t : ticking)
        if (!t.owner.expired()) t.tick(dt);
}

}  // namespace engine::platform
