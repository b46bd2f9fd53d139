#pragma once
// The one door through which the game asks for advertisements. Every scene that
// asks holds one facade, reached through instance; a scene without one simply
// shows no ads, so callers test instance first.
//
// Only the outline is here so far: the part callers use. The facade itself (its
// adapters, the consent gate, the overlays, rewards) comes with the ads module.
#include "engine/core/Behaviour.h"

namespace game {

class ADSTarnwick : public engine::Behaviour {
public:
    static inline ADSTarnwick* instance = nullptr;

    // Shows a full-screen interstitial if one is loaded.
    virtual void _ShowInter() {}
    // Plays a rewarded video.
    virtual void _ShowReward() {}
};

}  // namespace game
