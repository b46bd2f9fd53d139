#pragma once
// The end of the contest. Past the doll the hunt begins (GS_TriggerDeadGrand):
// the guards come for the player, the boys left are shot, and one of four
// doors, chosen at random, stands open. Gates sink into the floor when a boy
// reaches them (GS_TriggerVorota; GS_TriggerVorotaDead also sets the boys
// charging). GS_Finish is the way out to the results.
#include "engine/core/Object.h"
#include "game/chapters/gameSquid/SquidKit.h"

#include <array>

namespace game {

class GS_Boy;
class GS_Controller;
class GS_Grands;

class GS_TriggerDeadGrand : public squid::OnceForPlayer {
    OLDHOUSE_TYPE(GS_TriggerDeadGrand)
public:
    engine::Ref<GS_Grands> _GS_Grands1, _GS_Grands2;
    engine::ObjectRef _Door1, _Door2, _Door3, _Door4;
    engine::Ref<GS_Boy> _GS_Boy1, _GS_Boy2, _GS_Boy3, _GS_Boy4;
    engine::Ref<GS_Controller> _GS_Controller;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;

protected:
    void Fire() override;
};

// Sinks its gate once the first boy walks in.
class GS_TriggerVorota : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_TriggerVorota)
public:
    static constexpr float kSinkSpeed = 2.f;
    static constexpr float kSunk = -2.9f;
    engine::ObjectRef _Vorota;
    int _State = 0;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override { l.Sound("Sound/metalvorota"); }
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

protected:
    virtual void Opened() {}
};

class GS_TriggerVorotaDead : public GS_TriggerVorota {
    OLDHOUSE_TYPE(GS_TriggerVorotaDead)
public:
    engine::Ref<GS_Controller> _GS_Controller;
    void Fields(engine::FieldBinder& f) override;

protected:
    void Opened() override;
};

class GS_Finish : public squid::OnceForPlayer {
    OLDHOUSE_TYPE(GS_Finish)
public:
    static constexpr float kLoadDelay = 0.2f;
    void Fields(engine::FieldBinder& f) override { f("_State", _State); }
    void Lookups(engine::LookupBinder& l) const override;

protected:
    void Fire() override;
};

}  // namespace game
