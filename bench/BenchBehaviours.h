#pragma once
// The behaviours the benchmarks put on objects: as small as game logic gets, so
// what is measured is the engine around them.
#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace bench {

// The cheapest Update there is; the count proves it ran.
class BenchCounter : public engine::Behaviour {
    OLDHOUSE_TYPE(BenchCounter)
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Starts and then never ticks: the update lists must not hold it.
class BenchIdle : public engine::Behaviour {
    OLDHOUSE_TYPE(BenchIdle)
public:
    bool started = false;
    void Start() override { started = true; }
};

// A template's behaviour: a couple of fields from the file and a per-frame step.
class BenchSpinner : public engine::Behaviour {
    OLDHOUSE_TYPE(BenchSpinner)
public:
    float speed = 0.f;
    engine::Vec3 axis{0.f, 1.f, 0.f};
    float angle = 0.f;
    void Fields(engine::FieldBinder& f) override { f("speed", speed)("axis", axis); }
    void Update() override { angle += speed * (1.f / 60.f); }
};

// A scene behaviour that wires objects together by name, as switches and doors do.
class BenchSwitch : public engine::Behaviour {
    OLDHOUSE_TYPE(BenchSwitch)
public:
    std::string label;
    int code = 0;
    bool startsOn = false;
    engine::ObjectRef target;
    engine::Ref<BenchSpinner> spinner;
    std::vector<engine::ObjectRef> wires;
    void Fields(engine::FieldBinder& f) override {
        f("label", label)("code", code)("startsOn", startsOn)("target", target)("spinner", spinner)("wires", wires);
    }
};

// A trigger zone that listens, as safe zones and camera zones do.
class BenchZone : public engine::Behaviour {
    OLDHOUSE_TYPE(BenchZone)
public:
    int enters = 0, stays = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
};

}  // namespace bench
