#pragma once
// Where the toilet monsters come from. Markers (SpawbObjectToilet) stand all
// over the level; the controller looks at one of them each frame, round and
// round, and while no monster is about it puts a toilet or a barrel at the
// first marker it finds 29 to 33 m from the player: far enough to be out of
// sight at first, near enough to be met soon.
//
// It also keeps the count that decides what a waited-out monster does
// (ObjectMonster): `_Spawn` below 0 means a monster burst lately, and the next
// one made draws how many must sink before another bursts.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace game {

class SpawbObjectToilet : public engine::Behaviour {
    OLDHOUSE_TYPE(SpawbObjectToilet)
};

class SpawbObjectToiletController : public engine::Behaviour {
    OLDHOUSE_TYPE(SpawbObjectToiletController)
public:
    static inline engine::Ref<SpawbObjectToiletController> instance;
    static constexpr float kNear = 29.f, kFar = 33.f;  // the band, exclusive at both ends
    static constexpr int kSinkingMin = 3, kSinkingMax = 6;  // the draw after a burst, inclusive
    static constexpr const char* kToilet = "_Brackenhold/toiletParent";
    static constexpr const char* kBarrel = "_Brackenhold/barrelParent";

    std::vector<engine::Vec3> spawnPoints;
    int currentIndex = 0;
    int _Spawn = 0;

    void Fields(engine::FieldBinder& f) override { f("_Spawn", _Spawn)("currentIndex", currentIndex); }
    void Lookups(engine::LookupBinder& l) const override { l.Template(kToilet).Template(kBarrel); }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A toilet monster or a spider grandmother is about.
    static bool MonsterAbout();

private:
    void SpawnAt(const engine::Vec3& point);
};

}  // namespace game
