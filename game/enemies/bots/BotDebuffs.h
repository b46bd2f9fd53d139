#pragma once
// Fire and smoke on a bot: for a while the bot sees only a few units, wrapped in
// its effect; fire also makes it change course every few seconds. A debuff of a
// kind the bot already carries removes itself (they do not stack); at the end
// the bot gets its view distance back.
//
// Fire and smoke together: the bot sees as far as the shorter of the two lets
// it, and the view it had before the first comes back when the last one ends,
// whichever order they end in.
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class BotController;

class BotDebuff : public engine::Behaviour {
public:
    engine::ObjectRef _SmokeBoom;  // the effect it created
    float _TimeLeft;
    engine::Ref<BotController> _BotController;
    float _viewDistanceSave = 0.f;

    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    struct Kind {
        const char* name;    // as listed in the bot's _Buffs
        const char* effect;  // through the template registry
        float timeLeft;
        float viewDistance;
    };

protected:
    explicit BotDebuff(const Kind& kind) : _TimeLeft(kind.timeLeft), kind_(kind) {}
    void BindCommon(engine::FieldBinder& f);
    // The kind's own steps once the effect is up, and every frame while it lasts.
    virtual void EffectCreated(engine::GameObject& effect) {}
    virtual void Burn(float dt) {}

private:
    void End();
    // Another debuff set up on the same bot (the first found), or null.
    BotDebuff* OtherOnBot() const;
    const Kind& kind_;
    bool on_ = false;  // set up on a bot, so the end has something to give back
};

class BuffDownBotFire : public BotDebuff {
    OLDHOUSE_TYPE(BuffDownBotFire)
public:
    static constexpr float kFirstTurn = 3.f;
    static constexpr float kTurnEvery = 2.f;

    float _TimeWalk = kFirstTurn;

    BuffDownBotFire();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;

protected:
    void EffectCreated(engine::GameObject& effect) override;
    void Burn(float dt) override;
};

class BuffDownBotSmoke : public BotDebuff {
    OLDHOUSE_TYPE(BuffDownBotSmoke)
public:
    BuffDownBotSmoke();
    void Fields(engine::FieldBinder& f) override { BindCommon(f); }
};

}  // namespace game
