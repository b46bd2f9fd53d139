/*
 * Keeps the toilet level supplied with one monster at a time. Start copies the marker positions
 * once, and Update then tests one marker per frame against the player's distance, spawning there
 * if it lies in the band. The published instance lets monsters reach the shared _Spawn count,
 * which is redrawn here when it is negative.
 */
#include "game/chapters/Toilet/MonsterSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "game/enemies/GrannySpiderBot.h"
#include "game/enemies/ObjectMonster.h"
#include "game/player/FPSController.h"

namespace game {

OLDHOUSE_REGISTER(SpawbObjectToilet)
OLDHOUSE_REGISTER(SpawbObjectToiletController)

// Published before any monster's Start reads the count.
void SpawbObjectToiletController::Awake() { instance = this; }

void SpawbObjectToiletController::Start() {
    _Spawn = 0;
    instance = this;
    spawnPoints.clear();
    for (const SpawbObjectToilet* marker : world().FindObjectsOfType<SpawbObjectToilet>())
        spawnPoints.push_back(marker->transform().position());
}

void SpawbObjectToiletController::OnDestroy() {
    // A newer controller may already have published itself, and its reference must survive this
    // one's end.
    if (instance == this) instance.Reset();
}

bool SpawbObjectToiletController::MonsterAbout() {
    return static_cast<bool>(ObjectMonster::instance) || static_cast<bool>(GrannySpiderBot::instance);
}

void SpawbObjectToiletController::Update() {
    if (spawnPoints.empty()) return;
    // The index is also a bound field, so its starting value may not fit this level's markers.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(spawnPoints.size())) currentIndex = 0;
    const FPSController* player = FPSController::instance.Get();
    if (player && !MonsterAbout()) {
        const engine::Vec3& point = spawnPoints[static_cast<size_t>(currentIndex)];
        const float d = engine::Distance(player->transform().position(), point);
        if (d > kNear && d < kFar) SpawnAt(point);
    }
    // The index moves on even while a monster is about; with 5 markers, 4 is followed by 0.
    currentIndex = (currentIndex + 1) % static_cast<int>(spawnPoints.size());
}

void SpawbObjectToiletController::SpawnAt(const engine::Vec3& point) {
    // The integer range leaves out its upper end, hence the + 1: the draw gives 3, 4, 5 or 6.
    if (_Spawn < 0) _Spawn = random().Range(kSinkingMin, kSinkingMax + 1);
    const char* which = random().Range(0, 2) == 0 ? kToilet : kBarrel;
    Instantiate(which, point, engine::IdentityQuat());
}

}  // namespace game
