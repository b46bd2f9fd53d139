#pragma once
// The spider grandmother of the toilet chapter: a bot that climbs out of a
// burst toilet monster. For her first second she only rises (no step, no
// kill); then she knows where the player is and hunts with a full tracking
// threshold, killing from 3 m instead of 2. She stays put when the player
// dies (she does not go home with the other bots) and leaves once the killed
// player is back, or as soon as the player is more than 40 m away.
#include "game/enemies/bots/BotController.h"

namespace game {

class GrannySpiderBot : public BotController {
    OLDHOUSE_TYPE(GrannySpiderBot)
public:
    static inline engine::Ref<GrannySpiderBot> instance;

    static constexpr int kSpawning = 999;       // a movement state with no step
    static constexpr float kSpawnPose = 1.f;
    static constexpr float kReach = 3.f;
    static constexpr float kGivesUpBeyond = 40.f;
    static constexpr const char* kKill = "_Brackenhold/Kills/GrannySpiderBot0";
    static constexpr float kKillSeconds = 4.f;
    static constexpr const char* kStones = "_Brackenhold/Stones";

    bool _CheckDeadPlayer = false;  // she saw the player die

    GrannySpiderBot();
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine SpawnPose();
    void Leave(bool throwStones);
};

}  // namespace game
