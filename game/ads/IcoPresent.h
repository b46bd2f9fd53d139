#pragma once
// The gift icon on the HUD, which opens the reward offer. A reward needs a
// network, so the icon checks for one when it appears and goes away (with the
// hint that points at it) when there is none. The check runs on a worker
// thread and the answer is picked up in a later frame: a slow network never
// holds up a frame.
#include "engine/core/Behaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// One GET of a public address with a short timeout; true when it got an answer
// (any HTTP status), false on a network error.
bool ProbeAddress(const std::string& url);

class IcoPresent : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoPresent)
public:
    // How the network is checked; tests put a stand-in here so nothing goes
    // out. Null: ProbeAddress. It runs on the worker thread.
    using Probe = std::function<bool(const std::string& url)>;
    static inline Probe probe;

    static constexpr const char* kOfferPanel = "UI/PanelRewad";
    static constexpr const char* kHint = "HelpSafeZona2";

    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void ShowRewad();
    bool probeAnswered() const { return answered_; }

private:
    struct Pending;
    std::shared_ptr<Pending> pending_;
    bool answered_ = false;
};

}  // namespace game
