/*
 * Moves a bot between waypoints, lets it spot and chase the player, and stages the kill.
 * FixedUpdate does the seeing: a sighting sets _isPlayerVisible and zeroes the visibility timer.
 * Update then lets Track steer towards the player while that flag holds, and MovementStep carries
 * out the walking state. _State says what the walk is doing, _botState whether the bot is normal,
 * waiting or dead, and _GoTo is the destination they share. A kill raises PlayerDead, which sends
 * the subscribed bots back to their spawn points.
 */
#include "game/enemies/bots/BotController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Catching.h"
#include "game/enemies/bots/BotHelper.h"
#include "game/enemies/bots/BotKnockDown.h"
#include "game/enemies/bots/BotParts.h"
#include "game/player/FPSController.h"
#include "game/player/death/OverlayTemplates.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

OLDHOUSE_REGISTER(BotController)
OLDHOUSE_OPERATION(BotController, _GoToPlayer)
OLDHOUSE_OPERATION(BotController, _SetState0)
OLDHOUSE_OPERATION(BotController, _ActivateBot)

namespace {

using engine::Vec3;
using VG = VariblesGlobal;

constexpr Vec3 kRaised{0.f, 1.f, 0.f};  // bots stand this far above their spawn markers
constexpr const char* kHelperTemplate = "E/Bot/BotHelper";
constexpr const char* kFade = "E/UI/CanvasBlackWhite";
constexpr const char* kLifeLost = "E/UI/CanvasLifeMinus";

// A row of the difficulty table; speed 0 keeps the template's.
struct Difficulty {
    // A pointer, so that the fallback row can do without a mode.
    const std::string* mode;
    float speed;
    float threshold;
    float viewAngle;
    float viewDistance;
};

}  // namespace

void BotController::Fields(engine::FieldBinder& f) {
    f("_animator", _animator)("_eye", _eye)("_agent", _agent)("_SpawnPoint", _SpawnPoint)("_Name", _Name);
    f("_RagDollPath", _RagDollPath)("_Buffs", _Buffs)("_State", _State)("_isPlayerVisible", _isPlayerVisible);
    f("_viewAngle", _viewAngle)("_viewDistance", _viewDistance)("_playerVisibilityTimer", _playerVisibilityTimer);
    f("_playerVisibilityThreshold", _playerVisibilityThreshold)("_botState", _botState);
    f("_DistanceAttack", _DistanceAttack)("_DontAttackPlayer", _DontAttackPlayer);
}

void BotController::Lookups(engine::LookupBinder& l) const {
    l.Template(kHelperTemplate).Template(kFade).Template(kLifeLost);
    for (const classKillsPromo& kill : _killsPromo) l.Template(kill._path);
    for (const classKillsPromo& bad : _BadsPromo) l.Template(bad._path);
    if (!_RagDollPath.empty()) l.Template(_RagDollPath);
}

// ---------------------------------------------------------------- set-up

void BotController::Start() {
    _Waypoints.clear();
    for (PointBot* point : world().FindObjectsOfType<PointBot>()) _Waypoints.emplace_back(&point->gameObject());
    // References already set by the template are kept; only empty ones are looked up on the bot
    // and its children.
    if (!_agent) _agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!_animator) _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    SetNextWaypoint();
    EventManager::Subscribe(GameEvents::CallEnemy, EventAction::Of<&BotController::_GoToPlayer>(this));
    const engine::GameObject* spawn = _SpawnPoint.Get();
    const Vec3 home = (spawn ? spawn->transform().position() : transform().position()) + kRaised;
    if (spawn) TeleportTo(home);
    // The helper marks where _GoToPlayer sends a bot that has no complete path to the player.
    Instantiate(kHelperTemplate, home, engine::IdentityQuat());
    ApplyDifficulty();
    EventManager::Subscribe(GameEvents::PlayerDead, EventAction::Of<&BotController::PlayerDead>(this));
}

void BotController::ApplyDifficulty() {
    static const Difficulty kTable[] = {
        {&GameModeConst::Ghost, 2.5f, 3.f, 90.f, 50.f},
        {&GameModeConst::Easy, 2.3f, 2.f, 74.f, 25.f},
        {&GameModeConst::Norm, 2.7f, 3.5f, 90.f, 35.f},
        {&GameModeConst::Hard, 3.3f, 5.f, 110.f, 40.f},
    };
    // Used when no mode matches: the agent keeps its speed, and the bot gives up after 3 s and
    // sees 90 degrees to each side up to 50 m.
    Difficulty row{nullptr, 0.f, 3.f, 90.f, 50.f};
    for (const Difficulty& d : kTable)
        if (*d.mode == VG::_GameMode) row = d;
    if (engine::NavMeshAgent* agent = _agent.Get(); agent && row.speed > 0.f) agent->speed = row.speed;
    _playerVisibilityThreshold = row.threshold;
    _viewAngle = row.viewAngle;
    _viewDistance = row.viewDistance;
}

// Both subscriptions from Start are taken back with the same method and object, as they are bound
// to this bot.
void BotController::OnDestroy() {
    EventManager::Unsubscribe(GameEvents::CallEnemy, EventAction::Of<&BotController::_GoToPlayer>(this));
    EventManager::Unsubscribe(GameEvents::PlayerDead, EventAction::Of<&BotController::PlayerDead>(this));
}

// ---------------------------------------------------------------- per frame

void BotController::Update() {
    engine::NavMeshAgent* agent = _agent.Get();
    // The pause comes before everything else, so no timer below runs down during it.
    if (VG::_GamePause) {
        ChangeAnimationByBoolParameter("idle");
        if (agent) agent->SetEnabled(false);
        return;
    }
    // After a pause the agent is switched on again and given _GoTo once more, so the walk goes on
    // to the same place.
    if (agent && !agent->enabled()) {
        agent->SetEnabled(true);
        agent->SetDestination(_GoTo);
    }
    if (_botState == BotStateConstants::Dead) return;
    FPSController* player = FPSController::instance.Get();
    if (player) {
        if (player->PlayerState == PlayerStateConstants::Win) {
            gameObject().SetActive(false);
            return;
        }
        // While the player is dead the bot neither tracks nor walks, and its timers stand still.
        if (player->PlayerState == PlayerStateConstants::Dead) return;
    }
    const float dt = time().deltaTime;
    // Track runs before MovementStep, so a new destination or state takes effect in the same
    // frame.
    if (player && _isPlayerVisible && player->PlayerState == PlayerStateConstants::Norm) Track(dt, *player);
    MovementStep(dt);
}

void BotController::Track(float dt, FPSController& player) {
    // This is the time since the last sighting, as FixedUpdate sets it back to 0 whenever the
    // player is seen. In the normal mode the bot follows an unseen player for 3.5 s before it
    // gives up.
    _playerVisibilityTimer += dt;
    if (_playerVisibilityTimer > kSeenFlagTime) player._EnemySeeYou = false;
    if (_playerVisibilityTimer >= _playerVisibilityThreshold) {
        // Given up: one last look at where the player is now.
        _GoToPlayer();
        _isPlayerVisible = false;
    } else if (_botState == BotStateConstants::Norm) {
        // Repeated every frame, so the destination moves along with the player even when out of
        // sight.
        _GoToPlayer();
    } else if (_botState == BotStateConstants::Wait) {
        // The bot is held where it stands. MovementStep then counts the wait down and puts
        // _botState back to normal.
        _State = kWaitAfterBump;
        TeleportTo(transform().position());
    }
}

void BotController::MovementStep(float dt) {
    const FPSController* player = FPSController::instance.Get();
    switch (_State) {
        case kChooseWaypoint:
            ChangeAnimationByBoolParameter("idle");
            SetNextWaypoint();
            // This follows even when no waypoint could be reached: _GoTo is then unchanged, and a
            // bot already there lingers and tries again.
            _State = kWalk;
            _timerState1 = kWaypointLinger;
            break;
        case kWalk:
            // The linger time runs only within kArrived of the destination; on the way there it is
            // left untouched.
            if (engine::Distance(transform().position(), _GoTo) >= kArrived) {
                ChangeAnimationByBoolParameter("walk");
                break;
            }
            _timerState1 -= dt;
            {
                const engine::NavMeshAgent* agent = _agent.Get();
                const Vec3 v = agent ? agent->velocity() : Vec3(0.f);
                // The squared speed is compared, so the bot counts as walking above roughly 0.32
                // m/s. Near its goal it may still be slowing down.
                ChangeAnimationByBoolParameter(glm::dot(v, v) > 0.1f ? "walk" : "idle");
            }
            // At 60 frames a second this takes about 23 percent of the remaining turn each frame;
            // the turns towards the player below take about 7.
            TurnTowards(_GoTo, dt * 14.f);
            if (_timerState1 <= 0.f) _State = kChooseWaypoint;
            break;
        case kToHelper:
            if (engine::Distance(transform().position(), _GoTo) < kArrived) {
                _State = kLookAround;
                _timerState4 = kLookAroundTime;
                TeleportTo(transform().position());
            } else {
                ChangeAnimationByBoolParameter("walk");
            }
            break;
        case kLookAround:
            ChangeAnimationByBoolParameter("idle");
            _timerState4 -= dt;
            if (player) TurnTowards(player->transform().position(), dt * 4.f);
            // The bot takes up the chase without a fresh sighting. With the flag set and the timer
            // at 0, Track calls _GoToPlayer on the next frame, before the waypoint state gets its
            // turn, and the bot has the full threshold again.
            if (_timerState4 <= 0.f) {
                _playerVisibilityTimer = 0.f;
                _isPlayerVisible = true;
                _State = kChooseWaypoint;
            }
            break;
        case kWaitAfterBump:
            ChangeAnimationByBoolParameter("idle");
            _timerState5 -= dt;
            if (player) TurnTowards(player->transform().position(), dt * 4.f);
            // As after looking round, the chase starts anew, but _botState must return to normal
            // too, or Track would send the bot straight back into this wait.
            if (_timerState5 <= 0.f) {
                _playerVisibilityTimer = 0.f;
                _State = kChooseWaypoint;
                _isPlayerVisible = true;
                _botState = BotStateConstants::Norm;
            }
            break;
        default:
            break;  // a state of a derived bot's own (the spider's spawn)
    }
}

// Turns about the vertical axis only, so a higher or lower point does not tilt the bot. Yaw 0
// looks along +z, so a point straight along +x gives 90 degrees. The blend is clamped so that a
// long frame cannot turn it past the target.
void BotController::TurnTowards(const Vec3& point, float blend) {
    Vec3 flat = point - transform().position();
    flat.y = 0.f;
    // A point straight above or below leaves no direction to turn to.
    if (glm::dot(flat, flat) <= 1e-12f) return;
    const engine::Quat target = engine::EulerDegrees(0.f, glm::degrees(std::atan2(flat.x, flat.z)), 0.f);
    transform().SetRotation(glm::slerp(transform().rotation(), target, engine::Clamp01(blend)));
}

// ---------------------------------------------------------------- sight and attack

void BotController::FixedUpdate() {
    if (VG::_GameMode == GameModeConst::Ghost || _DontAttackPlayer) return;
    FPSController* player = FPSController::instance.Get();
    // A kill makes the player dead at once, so a second bot cannot strike during the same death.
    if (!player || player->PlayerState != PlayerStateConstants::Norm) return;
    const float distance = engine::Distance(transform().position(), player->transform().position());
    if (!SeesPlayer(*player, distance)) return;
    _isPlayerVisible = true;
    player->_EnemySeeYou = true;
    _playerVisibilityTimer = 0.f;
    // An attack needs a sighting in this very step: a player who is near but unseen is not struck.
    if (distance < _DistanceAttack) _LoadDeadPromo();
}

// Distance first, then the cone, and the single ray last.
bool BotController::SeesPlayer(const FPSController& player, float distance) {
    if (distance > _viewDistance) return false;
    const engine::GameObject* camera = player.MainCamera.Get();
    // The ray aims at the camera, and at the player's own position only when there is none.
    const Vec3 target = camera ? camera->transform().position() : player.transform().position();
    const engine::GameObject* eye = _eye.Get();
    const Vec3 from = eye ? eye->transform().position() : transform().position();
    const Vec3 towards = target - from;
    // The angle is measured from straight ahead, so 74 covers 148 degrees in all. Once the player
    // has been noticed the cone no longer counts, and stepping behind the bot does not hide them.
    if (!_isPlayerVisible && catching::AngleDegrees(transform().forward(), towards) > _viewAngle) return false;
    // A zero vector cannot be normalized.
    if (glm::dot(towards, towards) <= 0.f) return false;
    auto hit = engine::Physics::Of(world()).Raycast(from, glm::normalize(towards), _viewDistance, catching::SightMask());
    if (!hit) return false;
    // The camera sits inside the player's head sphere, which a ray from outside
    // meets first: any collider of the player's own body counts as the player.
    const engine::GameObject& met = hit->gameObject();
    return met.tag() == "Player" || met.GetComponentInParent<FPSController>() == &player;
}

// ---------------------------------------------------------------- walking

void BotController::SetNextWaypoint() {
    candidates_.clear();
    for (size_t i = 0; i < _Waypoints.size(); ++i) {
        const engine::GameObject* point = _Waypoints[i].Get();
        if (!point) continue;
        const Vec3 d = point->transform().position() - _GoTo;
        // The point the bot is already heading for is left out, so it does not pick the same one
        // twice running.
        if (glm::dot(d, d) >= 1e-10f) candidates_.push_back(i);
    }
    while (!candidates_.empty()) {
        const size_t pick = static_cast<size_t>(random().Range(0, static_cast<int>(candidates_.size())));
        const Vec3 at = _Waypoints[candidates_[pick]]->transform().position();
        if (CanReachPoint(at)) {
            _GoTo = at;
            if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(_GoTo);
            return;
        }
        // An unreachable point leaves the list before the next draw, so there is at most one path
        // calculation per candidate.
        candidates_.erase(candidates_.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    engine::Log::Warning("No reachable waypoints available.");
}

bool BotController::CanReachPoint(const Vec3& point) {
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent || !agent->enabled()) return false;
    // A path that leads only part of the way counts as unreachable. The result goes into a member
    // that each call overwrites.
    return agent->CalculatePath(point, path_) && path_.status == engine::NavMeshPathStatus::PathComplete;
}

void BotController::TeleportTo(const Vec3& destination) {
    catching::Teleport(transform(), _agent.Get(), destination);
    // The destination moves too, or the bot would still be heading for its old goal, and the
    // restart after a pause would send it there.
    _GoTo = destination;
}

void BotController::ChangeAnimationByBoolParameter(const std::string& name) {
    if (name == _oldAnimation) return;
    _oldAnimation = name;
    if (engine::Animator* animator = _animator.Get()) animator->SetOnlyBool(name);
}

// Also called by the CallEnemy event, so a bot can be drawn to a player it has never seen.
void BotController::_GoToPlayer() {
    if (_botState == BotStateConstants::Dead) return;
    const FPSController* player = FPSController::instance.Get();
    if (!player) return;
    const Vec3 at = player->transform().position();
    if (CanReachPoint(at)) {
        _GoTo = at;
        if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(_GoTo);
        // The walk state serves for the chase as well, with its own linger time on arrival.
        _State = kWalk;
        _timerState1 = kPlayerLinger;
        return;
    }
    const BotHelper* helper = BotHelper::instance.Get();
    if (!helper) {
        _State = kChooseWaypoint;
        return;
    }
    // Track calls this every frame. Without this return a bot looking round would be set back to
    // kToHelper each time, and its look-around time would start over instead of running out.
    if (_State == kToHelper || _State == kLookAround) return;
    _GoTo = helper->transform().position();
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(_GoTo);
    _State = kToHelper;
}

// ---------------------------------------------------------------- the kill

void BotController::_LoadDeadPromo() {
    FPSController* player = FPSController::instance.Get();
    if (!player) return;
    // Set first, as the other bots' checks in Update and FixedUpdate go by it.
    player->PlayerState = PlayerStateConstants::Dead;
    player->_WhoKillMe = _Name;
    ChangeAnimationByBoolParameter("idle");
    CreateRegistered(*this, kFade);
    // What the player holds stays with the backpack: a bot's kill drops nothing.
    if (engine::GameObject* hud = VG::_Canvas.Get()) hud->SetActive(false);
    player->MovePlayerToSpawnPoint();
    if (!_killsPromo.empty()) {
        _IndexPromoKill = random().Range(0, static_cast<int>(_killsPromo.size()));
        const classKillsPromo& kill = _killsPromo[static_cast<size_t>(_IndexPromoKill)];
        // The place is stored before the PlayerDead event below, since that moves this bot to its
        // spawn point. The bad end is later staged from these values.
        killAt_ = transform().position();
        killFacing_ = transform().rotation();
        _promoKill = Instantiate(kill._path, killAt_, killFacing_);
        StartCoroutine(_EndPromoKill(kill._time));
    }
    EventManager::TriggerEvent(GameEvents::PlayerDead);
}

engine::Routine BotController::_EndPromoKill(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    CreateRegistered(*this, kFade);
    DeactivateAndDestroy(_promoKill.Get());
    _promoKill.Reset();
    // With 2 lives the player gets up again; with 1 a bad end is shown instead.
    if (VG::_Lifes > 1) {
        if (engine::GameObject* hud = VG::_Canvas.Get()) hud->SetActive(true);
        if (FPSController* player = FPSController::instance.Get()) player->PlayerState = PlayerStateConstants::Norm;
        Instantiate(kLifeLost);
    } else if (!_BadsPromo.empty()) {
        // Staged where the player fell. The player stays "dead": every bot
        // stands still from now on.
        const int pick = random().Range(0, static_cast<int>(_BadsPromo.size()));
        Instantiate(_BadsPromo[static_cast<size_t>(pick)]._path, killAt_, killFacing_);
    }
}

// Reaches each subscribed bot, not only the killer. Without a spawn point a bot stays where it is
// and starts over from there.
void BotController::PlayerDead() {
    ChangeAnimationByBoolParameter("idle");
    _botState = BotStateConstants::Norm;
    if (const engine::GameObject* spawn = _SpawnPoint.Get()) TeleportTo(spawn->transform().position() + kRaised);
    _State = kChooseWaypoint;
}

// ---------------------------------------------------------------- knock-down

void BotController::_DropRagdoll(const Vec3& _Vector3, float _Power, float _TimeWait) {
    // A bot without a ragdoll cannot be knocked down, and the call changes nothing.
    if (_RagDollPath.empty()) return;
    // The event subscriptions last until OnDestroy, so this state also keeps CallEnemy from
    // steering a bot that is down.
    _botState = BotStateConstants::Dead;
    if (engine::GameObject* body = Instantiate(_RagDollPath, transform().position(), transform().rotation()))
        if (auto* ragDoll = body->GetComponentInChildren<BotEnemyRagDoll>(true)) {
            // The direction is scaled by the strength: (0, 0, 1) with 5 gives (0, 0, 5).
            ragDoll->_Power = _Vector3 * _Power;
            ragDoll->_Parent = &gameObject();
            ragDoll->_TimeWait = _TimeWait;
        }
    gameObject().SetActive(false);
}

// The earlier sighting is forgotten, so the bot begins with a waypoint rather than resuming its
// chase.
void BotController::_ActivateBot() {
    _isPlayerVisible = false;
    _playerVisibilityTimer = 0.f;
    _State = kChooseWaypoint;
    _botState = BotStateConstants::Norm;
}

}  // namespace game
