#pragma once
// The grandmother's design, shared by the classic grandmother, her two later
// copies and the Nightmare one: she walks to her shared walk target, searches
// there, watches for the player's head along a line of sight, follows a player
// she has seen, catches one within 2 m and runs the five-second capture on her
// death camera, falls to a bullet and stands still too long only until the
// stuck rule picks another point. The variants differ only in the few
// choices of GrandmotherTraits and in which static walk target they share.
// What she does like the grandfather lives in GrandparentBase.
#include "game/enemies/GrandparentBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class GrandmotherRoute;

struct GrandmotherTraits {
    const char* bodyTemplate;    // what she becomes when a bullet knocks her down
    bool classicRoutes;          // she walks the routes marked classicOnly too
    float stuckMove;             // a frame's move below this counts as standing still
    float idleAfter;             // standing still this long shows "idle"
    CatcherTraits catcher;
};

class GrandmotherBase : public GrandparentBase {
public:
    static constexpr float kArrive = 1.3f;
    static constexpr float kSearchTime = 5.f;
    static constexpr float kStepDistance = 1.5f;

    engine::ObjectRef CameraGrandMA;
    engine::Vec3 CameraGrandMApos{0.f};
    engine::Vec3 CameraGrandMArot{0.f};
    engine::Vec3 HumanMaPos{0.f};
    std::vector<engine::Vec3> ArrayPoinstGo;

    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void GoDefault();
    void GeneratePosition();
    engine::Vec3 _GetNewPoint();

    // The class's shared last position; WalkTarget is its shared walk target.
    virtual engine::Vec3& LastPosition() = 0;

protected:
    explicit GrandmotherBase(const GrandmotherTraits& traits);
    // The death camera; found by name unless a variant has it set on its template.
    virtual engine::GameObject* FindDeathCamera() const;
    virtual bool FindsDeathCameraByName() const { return true; }
    void Laugh() override;
    // A bullet has felled her: her body takes her place.
    virtual void Fall();

private:
    void StateStep();
    void StuckTest();
    void FirstTarget();

    const GrandmotherTraits& traits_;
    engine::Ref<GrandmotherRoute> route_;  // none: the scene gives her no points
    std::vector<engine::Vec3> fixedPoints_;  // the route's points where it fixes them at her creation
};

}  // namespace game
