#pragma once
// Small behaviours the engine tests attach to objects: they write what happens
// to them into one shared journal.
#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace enginetest {

std::vector<std::string>& Journal();

class Recorder : public engine::Behaviour {
    OLDHOUSE_TYPE(Recorder)
public:
    std::string label;  // empty: the object's name
    int updates = 0;
    void Fields(engine::FieldBinder& f) override { f("label", label); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) { Journal().push_back((label.empty() ? gameObject().name() : label) + "." + what); }
};

// Runs before Recorder whatever the creation order.
class EarlyRecorder : public Recorder {
    OLDHOUSE_TYPE(EarlyRecorder)
public:
    static constexpr int kExecutionOrder = -100;
};

// Only Start, so it must never be put in the update lists.
class Quiet : public engine::Behaviour {
    OLDHOUSE_TYPE(Quiet)
};

// Takes another object with it when destroyed.
class DestroysOther : public engine::Behaviour {
    OLDHOUSE_TYPE(DestroysOther)
public:
    engine::ObjectRef other;
    void OnDestroy() override { world().Destroy(other.Get()); }
};

// Every field kind, for the loader tests.
class AllFields : public engine::Behaviour {
    OLDHOUSE_TYPE(AllFields)
public:
    bool flag = false;
    int count = 0;
    float speed = 0.f;
    std::string text;
    engine::Vec3 where{0.f};
    engine::Color tint{1.f};
    engine::ObjectRef target;
    engine::Ref<Recorder> recorder;
    std::vector<engine::ObjectRef> points;
    std::vector<int> numbers;
    void Fields(engine::FieldBinder& f) override {
        f("flag", flag)("count", count)("speed", speed)("text", text)("where", where)("tint", tint);
        f("target", target)("recorder", recorder)("points", points)("numbers", numbers);
    }
};

}  // namespace enginetest
