#pragma once
// The knocked-down grandmother: her body lies for two minutes, then she gets
// up again as a fresh grandmother where the body lay (which becomes her new
// return point after a capture). The four bodies differ only in whom they raise.
#include "engine/core/Behaviour.h"

namespace game {

class GrandmotherBody : public engine::Behaviour {
public:
    float IimerLeft = 120.f;
    void Fields(engine::FieldBinder& f) override { f("IimerLeft", IimerLeft); }
    void Lookups(engine::LookupBinder& l) const override { l.Template(riseTemplate_); }
    void Update() override;

protected:
    GrandmotherBody(const char* riseTemplate, const char* riseName) : riseTemplate_(riseTemplate), riseName_(riseName) {}

private:
    const char* riseTemplate_;
    const char* riseName_;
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

}  // namespace game
