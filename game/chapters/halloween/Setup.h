#pragma once
// The Halloween chapter's set-up and the milestones of its pumpkin hunt.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace game {

// When "halloween" starts: a fresh count of kills, pumpkins and dropped tools,
// the king asleep, and one of the house's three doors standing open.
class LoadHelloween : public engine::Behaviour {
    OLDHOUSE_TYPE(LoadHelloween)
public:
    engine::ObjectRef _Door1, _Door2, _Door3;

    void Fields(engine::FieldBinder& f) override { f("_Door1", _Door1)("_Door2", _Door2)("_Door3", _Door3); }
    void Start() override;
};

// What breaking pumpkins does in a scene that has this: past `wakeAfter`
// broken the doors open and the sleeper wakes (once); at `revealAt` the
// revealed object comes to the last pumpkin, with a mark on it (once). A scene
// without it only counts its pumpkins aloud.
class PumpkinMilestones : public engine::Behaviour {
    OLDHOUSE_TYPE(PumpkinMilestones)
public:
    static inline engine::Ref<PumpkinMilestones> instance;

    int wakeAfter = 10;
    std::vector<std::string> doors;  // opened at the wake
    std::string wakeSound = "Sound/SoundMonsterRoad";
    int revealAt = 20;
    std::string revealed = "gm_KeyGreen";
    std::string mark = "LineLine";

    void Fields(engine::FieldBinder& f) override {
        f("wakeAfter", wakeAfter)("doors", doors)("wakeSound", wakeSound)("revealAt", revealAt)("revealed", revealed)(
            "mark", mark);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    // The count has just reached `broken`, the pumpkin lay at `at`.
    void Broken(int broken, const engine::Vec3& at);
};

}  // namespace game
