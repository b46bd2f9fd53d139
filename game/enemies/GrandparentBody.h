#pragma once
// The knocked-down grandparents: a body lies for a while, then the grandparent
// gets up again, fresh, where the body lay (which becomes the new return point
// after a capture). The bodies differ only in how long they lie and whom they
// raise.
#include "engine/core/Behaviour.h"

namespace game {

class RisingBody : public engine::Behaviour {
public:
    void Lookups(engine::LookupBinder& l) const override { l.Template(riseTemplate_); }

protected:
    RisingBody(const char* riseTemplate, const char* riseName) : riseTemplate_(riseTemplate), riseName_(riseName) {}
    // Runs the body's timer down; at 0 the grandparent stands up.
    void CountDown(float& timeLeft);

private:
    const char* riseTemplate_;
    const char* riseName_;
};

// The grandmother lies two minutes.
class GrandmotherBody : public RisingBody {
public:
    float IimerLeft = 120.f;
    void Fields(engine::FieldBinder& f) override { f("IimerLeft", IimerLeft); }
    void Update() override { CountDown(IimerLeft); }

protected:
    using RisingBody::RisingBody;
};

class HUmanMaDie : public GrandmotherBody {
    OLDHOUSE_TYPE(HUmanMaDie)
public:
    HUmanMaDie() : GrandmotherBody("Objects/GrandMA", "GrandMA") {}
};

class HumanMaDie_V2 : public GrandmotherBody {
    OLDHOUSE_TYPE(HumanMaDie_V2)
public:
    HumanMaDie_V2() : GrandmotherBody("Objects/GrandMA_V2", "GrandMA_V2") {}
};

class HumanMaDie_V3 : public GrandmotherBody {
    OLDHOUSE_TYPE(HumanMaDie_V3)
public:
    HumanMaDie_V3() : GrandmotherBody("Objects/GrandMA_V3", "GrandMA_V3") {}
};

class HumanMaDieNightmare : public GrandmotherBody {
    OLDHOUSE_TYPE(HumanMaDieNightmare)
public:
    HumanMaDieNightmare() : GrandmotherBody("Objects/GrandMaNightmare", "GrandMaNightmare") {}
};

// The grandfather lies 100 s.
class GrandfatherBody : public RisingBody {
public:
    float TimerLeft = 100.f;
    void Fields(engine::FieldBinder& f) override { f("TimerLeft", TimerLeft); }
    void Update() override { CountDown(TimerLeft); }

protected:
    using RisingBody::RisingBody;
};

class HumapPaDie : public GrandfatherBody {
    OLDHOUSE_TYPE(HumapPaDie)
public:
    HumapPaDie() : GrandfatherBody("Objects/GrandPA", "GrandPA") {}
};

class HumapPaDieNightmare : public GrandfatherBody {
    OLDHOUSE_TYPE(HumapPaDieNightmare)
public:
    HumapPaDieNightmare() : GrandfatherBody("Objects/GrandpaNightmare", "GrandpaNightmare") {}
};

}  // namespace game
