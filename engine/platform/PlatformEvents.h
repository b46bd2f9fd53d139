#pragma once
// The main-thread mailbox of the simulated platform libraries. A library never
// runs a caller's callback from inside the call that caused it: it posts the
// callback here with a latency in frames, and the input phase of a later frame
// delivers it. Every posted callback names an owner lifetime; once the owner is
// gone (an ad destroyed, a loader released) its pending callbacks are dropped.
// Tickers run every frame in real time, for stand-ins that keep their own clock
// while the game is paused.
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World;

namespace platform {

// What a library object holds to own its callbacks; reset it to cancel them.
using Lifetime = std::shared_ptr<int>;
inline Lifetime NewLifetime() { return std::make_shared<int>(0); }

class PlatformEvents final : public EngineSystem {
public:
    // The world's mailbox (every world carries one).
    static PlatformEvents& Of(World& world);

    // Runs fn in the first input phase at least max(1, latencyFrames) frames from now.
    void Post(const Lifetime& owner, int latencyFrames, std::function<void()> fn);
    // Runs tick(unscaled seconds) every input phase while the owner lives.
    void AddTicker(const Lifetime& owner, std::function<void(float)> tick);
    size_t pendingCount() const;
    // For callbacks that belong to the world itself, not to a library object.
    const Lifetime& worldLifetime() const { return worldLifetime_; }

    void SampleInput(World& world) override;

private:
    struct Pending {
        uint64_t dueFrame;
        uint64_t serial;  // keeps posting order among callbacks due together
        std::weak_ptr<int> owner;
        std::function<void()> fn;
    };
    struct Ticker {
        std::weak_ptr<int> owner;
        std::function<void(float)> tick;
    };
    Lifetime worldLifetime_ = NewLifetime();
    uint64_t frame_ = 0;
    uint64_t serial_ = 0;
    std::vector<Pending> pending_;
    std::vector<Ticker> tickers_;
};

}  // namespace platform
}  // namespace engine
