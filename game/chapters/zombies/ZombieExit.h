#pragma once
// The zombie chapter's way out, its second half: the street beyond the gate. The
// first time the player walks into it, alive and with the fuse box complete,
// the chapter is won: the player's state becomes "win" (every bot switches
// itself off), the HUD goes, a fade and the win cut-scene play, and the win
// window follows a few seconds later.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>

namespace game {

class ZombieFuseBox;

class ZombieExit : public engine::Behaviour {
    OLDHOUSE_TYPE(ZombieExit)
public:
    engine::Ref<ZombieFuseBox> _FuseBox;  // the way is open only once it is complete
    std::string _Promo = "Promo/Scenes/Game/PromoWin0";
    float _WindowAfter = 6.f;  // seconds from the win to the win window
    bool _Won = false;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The win itself; refused while the player is not "norm" or the box lacks fuses.
    bool _Win();
};

}  // namespace game
