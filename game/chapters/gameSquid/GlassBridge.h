#pragma once
// The glass bridge: six rows of two panes; on the player's first step onto it
// one pane of each row is chosen to break. The chosen panes blink out for a
// moment at once, and again on a later entry (a hint, at most every 5 s). The
// fall zone under the bridge counts a death and puts the player back at the
// start; the volume at the far end moves the contest on.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/chapters/gameSquid/SquidKit.h"

#include <array>

namespace game {

class GS_Controller;
class GS_TriggerGlas;

// On the volume over one pane; _Glas is the pane itself (solid box, the glass,
// a navigation obstacle that is off until the pane is chosen to break).
class GS_Glas : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_Glas)
public:
    engine::ObjectRef _Glas;
    engine::Ref<GS_TriggerGlas> _GS_TriggerGlas;
    bool _Dead = false;  // breaks when stepped on
    engine::Vec3 _PositionDefault{0.f};
    engine::Quat _Angle{1.f, 0.f, 0.f, 0.f};
    int _State = 0;  // 1 once broken

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void _SetDead();
    // The hint: a breaking pane not yet broken blinks out for the hint time.
    void _GetState();
    bool Visible() const;

private:
    void Blink();
    engine::Routine ShowAgain();
    void SetVisible(bool on);
    void SetObstacle(bool on);
};

class GS_TriggerGlas : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_TriggerGlas)
public:
    static constexpr int kRows = 6;
    static constexpr float kHintEvery = 5.f;
    // Row r's panes are _GS_Glas<r>_1 and _GS_Glas<r>_2, row by row.
    std::array<engine::Ref<GS_Glas>, kRows * 2> _Panes;
    engine::Ref<GS_Controller> _GS_Controller;
    int _State = 0;  // 1 once the bridge was set up
    double _TimeHelp = 0.0;

    void Fields(engine::FieldBinder& f) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void _GetPodskazka();

private:
    void SetUp();
};

class GS_TriggerFinishGlas : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_TriggerFinishGlas)
public:
    engine::Ref<GS_Controller> _GS_Controller;
    int _State = 0;
    void Fields(engine::FieldBinder& f) override { f("_GS_Controller", _GS_Controller)("_State", _State); }
    void OnTriggerEnter(engine::Collider& other) override;
};

class GS_DeadTrigger : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_DeadTrigger)
public:
    static constexpr float kRespawnDelay = 1.f;
    engine::ObjectRef _PointSpawn, _MainCameraS, _MainCamera;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Respawn(engine::ObjectRef player);
};

}  // namespace game
