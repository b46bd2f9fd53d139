/*
 * Shortens a bot's sight for a limited time by writing straight into its _viewDistance and _Buffs.
 * Start claims the bot and saves its view, Update counts down and End undoes the claim. The base
 * class does all of this from a Kind row, and the two kinds add only their hooks. Debuffs on one
 * bot find each other through OtherOnBot, which sees only those whose Start completed.
 */
#include "game/enemies/bots/BotDebuffs.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "game/enemies/bots/BotController.h"
#include "game/player/death/OverlayTemplates.h"

#include <algorithm>

namespace game {

OLDHOUSE_REGISTER(BuffDownBotFire)
OLDHOUSE_REGISTER(BuffDownBotSmoke)

namespace {

const BotDebuff::Kind kFire{"BuffDownBotFire", "E/FX/SoftFire", 60.f, 1.f};
const BotDebuff::Kind kSmoke{"BuffDownBotSmoke", "E/FX/SmokeWhiteSoft", 120.f, 5.f};
constexpr const char* kFireSound = "E/Sounds/FireplaceLoop";
constexpr engine::Vec3 kEffectRaised{0.f, 0.5f, 0.f};

}  // namespace

void BotDebuff::BindCommon(engine::FieldBinder& f) {
    f("_SmokeBoom", _SmokeBoom)("_TimeLeft", _TimeLeft)("_BotController", _BotController)(
        "_viewDistanceSave", _viewDistanceSave);
}

void BotDebuff::Lookups(engine::LookupBinder& l) const { l.Template(kind_.effect); }

void BotDebuff::Start() {
    if (!_BotController) _BotController = gameObject().GetComponent<BotController>();
    BotController* bot = _BotController.Get();
    if (!bot) return;
    // This must run before the name is added below, or the debuff would find its own entry. A
    // duplicate leaves with on_ still false, so it never touches the bot's view.
    if (std::ranges::find(bot->_Buffs, kind_.name) != bot->_Buffs.end()) {
        Destroy(this);
        return;
    }
    if (engine::GameObject* effect = CreateRegistered(*this, kind_.effect)) {
        effect->transform().SetPosition(bot->transform().position() + kEffectRaised);
        effect->transform().SetRotation(engine::IdentityQuat());
        effect->transform().SetParent(&bot->transform(), true);
        _SmokeBoom = effect;
        EffectCreated(*effect);
    }
    bot->_Buffs.emplace_back(kind_.name);
    const BotDebuff* other = OtherOnBot();
    // The first debuff saves the real view and a later one copies that saved value, not the
    // shortened one. With a view of 50, smoke sets 5, then fire saves 50 and sets 1. When fire
    // ends first the view returns to 5, and the end of smoke restores 50.
    _viewDistanceSave = other ? other->_viewDistanceSave : bot->_viewDistance;
    bot->_viewDistance = other ? std::min(bot->_viewDistance, kind_.viewDistance) : kind_.viewDistance;
    on_ = true;
}

BotDebuff* BotDebuff::OtherOnBot() const {
    BotDebuff* other = nullptr;
    gameObject().ForEachComponent<BotDebuff>([&](BotDebuff& d) {
        if (&d != this && d.on_ && !other) other = &d;
    });
    return other;
}

void BotDebuff::Update() {
    if (!on_) return;
    const float dt = time().deltaTime;
    _TimeLeft -= dt;
    Burn(dt);
    if (_TimeLeft < 0.f) End();
}

void BotDebuff::End() {
    // Clearing this first keeps Update from ending the same debuff twice.
    on_ = false;
    DeactivateAndDestroy(_SmokeBoom.Get());
    Destroy(this);
    if (BotController* bot = _BotController.Get()) {
        if (auto it = std::ranges::find(bot->_Buffs, kind_.name); it != bot->_Buffs.end()) bot->_Buffs.erase(it);
        const BotDebuff* other = OtherOnBot();
        bot->_viewDistance = other ? other->kind_.viewDistance : _viewDistanceSave;
    }
}

BuffDownBotFire::BuffDownBotFire() : BotDebuff(kFire) {}

void BuffDownBotFire::Fields(engine::FieldBinder& f) {
    BindCommon(f);
    f("_TimeWalk", _TimeWalk);
}

void BuffDownBotFire::Lookups(engine::LookupBinder& l) const {
    BotDebuff::Lookups(l);
    l.Sound(kFireSound);
}

// The crackle goes with the flames, at their origin.
void BuffDownBotFire::EffectCreated(engine::GameObject& effect) {
    if (engine::GameObject* sound = CreateRegistered(*this, kFireSound, &effect))
        sound->transform().SetLocalPosition(engine::Vec3(0.f));
}

// A burning bot runs about: another waypoint every few seconds.
void BuffDownBotFire::Burn(float dt) {
    _TimeWalk -= dt;
    // The first turn comes after 3 seconds and later ones about every 2, because the timer
    // restarts from kTurnEvery.
    if (_TimeWalk >= 0.f) return;
    if (BotController* bot = _BotController.Get()) bot->_State = BotController::kChooseWaypoint;
    _TimeWalk = kTurnEvery;
}

BuffDownBotSmoke::BuffDownBotSmoke() : BotDebuff(kSmoke) {}

}  // namespace game
