#pragma once
// The son chapter's grandfather. He sits at his post "PosGrandPaSon" in front
// of the monitors and leaves it only for a player he sees or when sent: the
// laser alarm and the street cameras call him to the player (State2 1), the
// camera zone with its three points sends him to one of them (2), the chapter's
// timer sends him to the vending machines (3), noises write PositionGo. Where
// he arrives away from his post he searches 5 s and walks back. He sees and
// catches as every grandparent does, only without asking whether a capture
// runs; a bullet lays him down for 100 s (30 s after the fifth SMG hit).
#include "game/enemies/SonGrandfatherBase.h"

namespace game {

class GrandPaSon : public SonGrandfatherBase {
    OLDHOUSE_TYPE(GrandPaSon)
public:
    static constexpr float kAtPost = 1.f;      // this close to his post he sits at the monitors
    static constexpr float kArrive = 2.f;
    static constexpr float kSearchTime = 5.f;
    static constexpr float kStuckMove = 0.001f;
    static constexpr int kWalk = 0;            // at his post or walking to PositionGo
    static constexpr int kSearch = 1;
    // Commands.
    static constexpr int kComeToPlayer = 1;
    static constexpr int kGoToZonePoint = 2;
    static constexpr int kGoToVending = 3;

    // Written by others before and while he exists, and kept across scenes.
    static inline int State2 = 0;               // a command, taken in his next frame
    static inline bool CameraPosition = true;   // true while he sits at his post
    static inline engine::Vec3 PositionGo{0.f}; // his walk target
    static inline engine::Vec3 PositionOld{0.f};

    engine::ObjectRef CameraGrandPA;  // his death camera, "CameraGrandPaSon"
    engine::Vec3 CameraGrandPApos{0.f};
    engine::Vec3 CameraGrandPArot{0.f};
    engine::Vec3 HumanPAPos{0.f};       // where he stands again after a capture
    engine::Vec3 DefaultPosition{0.f};  // his post

    GrandPaSon();
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    engine::Vec3& WalkTarget() override { return PositionGo; }

private:
    void TakeCommand();
    void StateStep();
    void WalkOrGuard();
    void Search();
    void StuckTest();
};

}  // namespace game
