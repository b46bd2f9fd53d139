#pragma once
// A skeleton sitting against a wall, and what is left when it falls apart.
// Three bullets make it groan; the fourth (or the grandmother's blow on the
// results screen) collapses it into SkeletCrash, whose bones fly, freeze with
// 2 s of their 4 left, sink and are gone.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <array>

namespace game {

class H_SkeletonSit : public engine::Behaviour {
    OLDHOUSE_TYPE(H_SkeletonSit)
public:
    static constexpr int kHitsToCollapse = 4;

    int _Cols = 0;  // bullets taken

    void Fields(engine::FieldBinder& f) override { f("_Cols", _Cols); }
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void _Destroy();
};

class SkeletCrash : public engine::Behaviour {
    OLDHOUSE_TYPE(SkeletCrash)
public:
    static constexpr float kFreezeAt = 2.f;
    static constexpr float kSinkPerSecond = 0.3f;
    static constexpr float kHiddenFor = 0.1f;

    engine::ObjectRef _Head, _Body, _BodyDown, _HandLeft, _HandRight, _LegLeft, _LegRight;
    float _TimerLeft = 4.f;
    int _State = 0;  // 1 frozen, 2 hidden

    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void Update() override;

private:
    std::array<engine::GameObject*, 7> Parts() const;
};

}  // namespace game
