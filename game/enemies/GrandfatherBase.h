#pragma once
// The grandfather's design, shared by the classic one and the Nightmare one:
// he walks to his post in front of the monitors ("PositionCamera") and stands
// there. Camera zones and noises command him through his class's static
// fields; he walks to the commanded point, searches 3 s and goes back. He sees
// and catches the player as the grandmother does (GrandparentBase), laughs his
// own way after the kick, and falls to the third SMG bullet.
#include "engine/nav/NavMeshPath.h"
#include "game/enemies/GrandparentBase.h"

#include <string>
#include <vector>

namespace game {

struct GrandfatherTraits {
    const char* bodyTemplate;  // what he becomes when a bullet knocks him down
    float stuckMove;           // a frame's move below this counts as standing still
    CatcherTraits catcher;
};

// The static fields a grandfather class is commanded through.
struct GrandfatherCalls {
    int* State2;                   // 0 none, 1 come to the player, 2 a camera-zone point, 3 _PositionGo2
    engine::Vec3* _PositionGo2;
    bool* CameraPosition;          // true while he stands at his post
};

class GrandfatherBase : public GrandparentBase {
public:
    static constexpr float kArrive = 1.5f;
    static constexpr float kSearchTime = 3.f;
    static constexpr float kStepDistance = 2.f;
    static constexpr int kAtPost = 0;
    static constexpr int kSearch = 1;
    static constexpr int kWalk = 100;
    // Commands.
    static constexpr int kComeToPlayer = 1;
    static constexpr int kGoToZonePoint = 2;
    static constexpr int kGoToPoint = 3;

    std::vector<engine::Vec3> ArrayPoinstSon;
    engine::ObjectRef CameraGrandPA;
    engine::Vec3 CameraGrandPApos{0.f};
    engine::Vec3 CameraGrandPArot{0.f};
    engine::Vec3 HumanPAPos{0.f};
    engine::Vec3 PositionOld{0.f};
    std::string _Sound3D;  // the template _PlaySoundAlter makes; empty: none
    engine::ObjectRef _PositionCamera;
    engine::Vec3 _PositionGo{0.f};

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    // Called by his animations, not by code.
    void GoDefault();
    void _PlaySoundAlter(int n);

    engine::Vec3 _GetNewPoint();
    engine::Vec3& WalkTarget() override { return _PositionGo; }
    virtual GrandfatherCalls Calls() const = 0;

protected:
    explicit GrandfatherBase(const GrandfatherTraits& traits);
    // The death camera; found by name unless a variant has it set on its template.
    virtual engine::GameObject* FindDeathCamera() const;
    virtual bool FindsDeathCameraByName() const { return true; }
    // After his body took his place; the classic grandfather drops his keys here.
    virtual void AfterFall() {}
    void Laugh() override;
    void AfterRespawn() override;
    // A bullet has felled him: his body takes his place.
    virtual void Fall();

private:
    void TakeCommand();
    void StateStep();
    void Search();
    void Walk();
    void StuckTest();

    const GrandfatherTraits& traits_;
    engine::NavMeshPath path_;  // reused: can a commanded point be reached?
};

}  // namespace game
