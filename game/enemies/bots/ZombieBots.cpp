#include "game/enemies/bots/ZombieBots.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "game/enemies/bots/BotParts.h"

namespace game {

OLDHOUSE_REGISTER(GrandpaZombie)
OLDHOUSE_REGISTER(GrannyZombie)

namespace {

template <class Marker>
engine::GameObject* FirstMarker(const engine::World& world) {
    Marker* marker = world.FindObjectOfType<Marker>();
    return marker ? &marker->gameObject() : nullptr;
}

const ZombieRow kGrandpa{
    "Grandpa",
    "_Quillmere/BotEnemyZombieGrandpaRagDoll",
    {{"_Quillmere/Kills/GrandpaZombieKill0", 5.2f}, {"_Quillmere/Kills/GrandpaZombieKill1", 8.f}},
    &FirstMarker<SpawnGrandpa>,
};

const ZombieRow kGranny{
    "Granny",
    "_Quillmere/BotEnemyZombieGrannyRagDoll",
    {{"_Quillmere/Kills/GrannyZombieKill0", 5.2f}, {"_Quillmere/Kills/GrannyZombieKill1", 5.f}},
    &FirstMarker<SpawnGranny>,
};

}  // namespace

const std::vector<classKillsPromo>& BotBadEndings() {
    static const std::vector<classKillsPromo> endings{{"Promo/Scenes/Game0/BadPromo0", 0.f},
                                                      {"Promo/Scenes/Game0/BadPromo1", 0.f}};
    return endings;
}

// The names and paths go in at construction, so the content lint sees them
// on a bot that has not started; the marker needs the scene and waits for Start.
ZombieBot::ZombieBot(const ZombieRow& row) : row_(row) {
    _Name = row.name;
    _RagDollPath = row.ragDoll;
    _killsPromo.assign(std::begin(row.kills), std::end(row.kills));
    _BadsPromo = BotBadEndings();
}

void ZombieBot::Start() {
    if (engine::Transform* model = transform().Find("Model")) PutOnEnemyLayer(model->gameObject());
    _SpawnPoint = row_.spawnMarker(world());
    BotController::Start();
}

GrandpaZombie::GrandpaZombie() : ZombieBot(kGrandpa) {}
GrannyZombie::GrannyZombie() : ZombieBot(kGranny) {}

}  // namespace game
