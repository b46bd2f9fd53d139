/*
 * Drives a lurking object by the player's distance, measured anew each frame in Update. Update
 * picks the strength of the shake and starts the Shake coroutine, adds up the time spent in the
 * inner band, and then bursts or sinks according to the spawner's _Spawn count. Shake and Update
 * share maxRotation and _ProcessShake, while _State keeps the endings apart. A burst goes through
 * _AttackMonster, which lets the spider out and removes the object.
 */
#include "game/enemies/ObjectMonster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/chapters/Toilet/MonsterSpawner.h"
#include "game/enemies/bots/BotParts.h"
#include "game/player/FPSController.h"

namespace game {

OLDHOUSE_REGISTER(ObjectMonster)

namespace {

constexpr const char* kBurstSounds[] = {"Sound/breakwood", "Sound/SoundBoxCrash", "Sound/SoundBoxCrash2",
                                        "Sound/SoundBreakPump"};

}  // namespace

void ObjectMonster::Fields(engine::FieldBinder& f) {
    f("maxRotation", maxRotation)("duration", duration)("_Interval", _Interval)("_State", _State);
}

void ObjectMonster::Lookups(engine::LookupBinder& l) const {
    l.Template(kStones).Template(kGiblets).Template(kSpider);
    for (const char* sound : kBurstSounds) l.Sound(sound);
}

// Published at once, so the spawner sees it in the frame it was made.
void ObjectMonster::Awake() { instance = this; }

void ObjectMonster::Start() {
    instance = this;
    // The rest pose that Shake turns away from and returns to; it has to be taken before the first
    // shake.
    originalRotation = transform().rotation();
    if (const SpawnGranny* marker = FindObjectOfType<SpawnGranny>()) _SpawnPoint = &marker->gameObject();
    _Time = static_cast<float>(time().time);
}

void ObjectMonster::OnDestroy() {
    // A newer monster may have published itself since; its reference must survive.
    if (instance == this) instance.Reset();
}

void ObjectMonster::Update() {
    const FPSController* player = FPSController::instance.Get();
    // Without a player everything here pauses, a sinking in progress included.
    if (!player || _State == 2) return;
    const float d = engine::Distance(transform().position(), player->transform().position());
    const float now = static_cast<float>(time().time);
    const bool inner = d >= kInnerNear && d <= kInnerFar;

    if (now - _Time > _Interval) {
        // The clock restarts even when no band matches. With _Interval at 5, a player who enters
        // the outer band 2 s after the last decision sees the first tremble about 3 s later.
        _Time = now;
        if (d > kInnerFar && d < kOuterFar) {
            _Interval = 5.f;
            maxRotation = 3.f;
            StartShake();
        } else if (inner) {
            _Interval = 0.f;
            maxRotation = 6.f;
            StartShake();
        }
    }

    if (inner) {
        // Cutting the interval here lets hard shaking begin on the next frame instead of after the
        // rest of a 5 s wait.
        _Interval = 0.f;
        _TimerAttack += time().deltaTime;
    } else if (d > kResetBeyond) {
        _TimerAttack = 0.f;
    }

    if (_TimerAttack >= kWaitToAct && _State == 0) {
        SpawbObjectToiletController* spawner = SpawbObjectToiletController::instance.Get();
        // With _Spawn at 2, the first monster to finish its wait sinks (2 to 1), the next sinks (1
        // to 0) and the third bursts. Without a spawner it bursts at once.
        if (!spawner || spawner->_Spawn <= 0) {
            _AttackMonster();
        } else {
            _State = 1;
            Instantiate(kStones, transform().position(), engine::IdentityQuat());
        }
        if (spawner) spawner->_Spawn -= 1;
    }

    // The state test keeps a monster that burst just above from bursting twice in one frame, and
    // lets a sinking one go on sinking.
    if (d < kInnerNear && _State == 0) _AttackMonster();

    if (_State == 1) {
        // At 0.3 m/s for 3 s it goes down about 0.9 m before it is removed.
        transform().SetPosition(transform().position() - engine::Vec3(0.f, kSinkSpeed * time().deltaTime, 0.f));
        _TimeState1 += time().deltaTime;
        if (_TimeState1 > kSinkSeconds) {
            DeactivateAndDestroy(&gameObject());
            return;
        }
    }

    if (d > kGoneBeyond) DeactivateAndDestroy(&gameObject());
}

void ObjectMonster::StartShake() {
    // In the inner band this is called every frame; the flag lets one shake finish before the next
    // starts, so two never fight over the rotation.
    if (!_ProcessShake) StartCoroutine(Shake());
}

engine::Routine ObjectMonster::Shake() {
    _ProcessShake = true;
    for (float elapsed = 0.f; elapsed < duration; elapsed += time().deltaTime) {
        engine::Random& r = random();
        const float x = r.Range(-maxRotation, maxRotation);
        const float y = r.Range(-maxRotation, maxRotation);
        const float z = r.Range(-maxRotation, maxRotation);
        // Each frame's offset is applied to the rest pose, not to the last frame's, so the tilts
        // do not add up. maxRotation is read afresh, so a running light shake turns hard as soon
        // as it changes.
        transform().SetRotation(originalRotation * engine::EulerDegrees(x, y, z));
        co_await engine::NextFrame();
    }
    transform().SetRotation(originalRotation);
    _ProcessShake = false;
}

void ObjectMonster::_AttackMonster() {
    const engine::Vec3 at = transform().position();
    Instantiate(kStones, at, engine::IdentityQuat());
    for (const char* sound : kBurstSounds) Instantiate(sound, at, engine::IdentityQuat());
    // The marker moves before the spider is made, because GrannySpiderBot's Start takes the first
    // SpawnGranny as its spawn point.
    if (engine::GameObject* marker = _SpawnPoint.Get()) marker->transform().SetPosition(at);
    Instantiate(kGiblets, at + engine::Vec3(0.f, 0.5f, 0.f), engine::IdentityQuat());
    Instantiate(kSpider, at, engine::IdentityQuat());
    DeactivateAndDestroy(&gameObject());
    _State = 2;
    if (SpawbObjectToiletController* spawner = SpawbObjectToiletController::instance.Get()) spawner->_Spawn = -1;
}

}  // namespace game
