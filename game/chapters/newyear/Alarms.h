#pragma once
// The alarm zones of the New Year yard. Walked into (never in ghost mode), a
// zone drops its bars across the way and sounds the siren, and every half
// second calls the New Year grandfather to the player until he has caught
// them: then the bars lift. Each zone kind keeps its own state, so the two
// alarms go off independently; cutting the red cable ("SwitchOffAlarms")
// silences both for good. The bars let the adults through: touched by one,
// they vanish for a second.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace game {

class AlarmZone : public engine::Behaviour {
public:
    static constexpr float kCallEvery = 0.5f;

    std::vector<engine::ObjectRef> _Reshetki;  // the bars this zone drops
    int _StateSeePlayer = 0;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    // Answers "SwitchOffAlarms": the bars up, the zone dead.
    void SwitchOff();

protected:
    // The zone kind's own state: 0 quiet, 1 ringing.
    virtual int& State() const = 0;

private:
    void ShowBars(bool shown);
    bool switchedOff_ = false;
    float sinceCall_ = 0.f;
};

class NY_Signalizaciya1 : public AlarmZone {
    OLDHOUSE_TYPE(NY_Signalizaciya1)
public:
    static inline int _State = 0;

protected:
    int& State() const override { return _State; }
};

class NY_Signalizaciya2 : public AlarmZone {
    OLDHOUSE_TYPE(NY_Signalizaciya2)
public:
    static inline int _State = 0;

protected:
    int& State() const override { return _State; }
};

class NY_ReshetkaSignalizaciya : public engine::Behaviour {
    OLDHOUSE_TYPE(NY_ReshetkaSignalizaciya)
public:
    static constexpr float kOpenFor = 1.f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Update() override;

private:
    void LetThrough();
    void SetBarsSolid(bool solid);
    float openLeft_ = 0.f;
};

}  // namespace game
