#pragma once
// The bridge over the river, chapter 2's second way out: a volume at its far
// end that takes the player to the finale on foot, and the river under it,
// which washes a player who falls in back to the spawn point. Both volumes
// are invisible in play; their meshes only show where they are while building.
#include "engine/core/Object.h"
#include "game/player/hiding/HelpVolumes.h"

namespace game {

class Game2FinishMost : public HelpVolume {
    OLDHOUSE_TYPE(Game2FinishMost)
public:
    engine::ObjectRef Player;

    Game2FinishMost();
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void SoundComplete();

protected:
    void Enter() override;

private:
    bool leaving_ = false;  // the finale is on its way; a second step in changes nothing
};

class game2MostDeathTtrigger : public HelpVolume {
    OLDHOUSE_TYPE(game2MostDeathTtrigger)
public:
    engine::ObjectRef Player;

    game2MostDeathTtrigger();
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

protected:
    void Enter() override;
};

}  // namespace game
