#pragma once
// The New Year opening: a first shot of the snowy house (NewYearPromo1, 4 s),
// then the camera on Santa in his pen (CameraPromo2, 16 s from the start) with
// what the player is to do; a white flash ends each shot. Meanwhile the player
// stands hidden; at the end, or on SKIP (Space), they are put at
// "PlayerStartPos" and the adversaries can see them. The music fades out from
// 16 s. The chapter's climbing camera lives here too.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class CameraPromo2 : public engine::Behaviour {
    OLDHOUSE_TYPE(CameraPromo2)
public:
    static constexpr float kLength = 16.f;
    static constexpr float kTaskAt = 5.f;   // seconds left when the task is said
    static constexpr float kFlashAt = 1.f;  // seconds left when the flash comes

    engine::ObjectRef _SantaPromo, _SkipButton, PlayerStartPos, Player;
    float TimerLeft = kLength;
    int State = 0;  // 1 once the task was said
    int _StateWhiteBlackWhite = 0;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
};

class NewYearPromo1 : public engine::Behaviour {
    OLDHOUSE_TYPE(NewYearPromo1)
public:
    static constexpr float kLength = 4.f;
    float TimerLeft = kLength;
    int _State = 0;  // 1 once the flash came

    void Fields(engine::FieldBinder& f) override { f("TimerLeft", TimerLeft)("_State", _State); }
    void Lookups(engine::LookupBinder& l) const override;
    void Update() override;
};

class NY_SkipBtn : public engine::Behaviour {
    OLDHOUSE_TYPE(NY_SkipBtn)
public:
    engine::ObjectRef _Cam1, _Cam2, _Cam3, _PanelBlock, _Player, _SantaPromo;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void _Destroy();
};

class NewYearMusicStart : public engine::Behaviour {
    OLDHOUSE_TYPE(NewYearMusicStart)
public:
    static constexpr float kFadeFrom = 16.f;
    static constexpr float kGoneAt = 18.f;
    float TimeLeft = kGoneAt;

    void Fields(engine::FieldBinder& f) override { f("TimeLeft", TimeLeft); }
    void Update() override;
};

// The New Year's climb: the player is at the top ("tp_ladder") at once, while
// the camera's own clip shows the rise and ends it (DestroidCam).
class CameraLadderNewYear : public engine::Behaviour {
    OLDHOUSE_TYPE(CameraLadderNewYear)
public:
    engine::ObjectRef Player, TP_ladder;

    void Fields(engine::FieldBinder& f) override { f("Player", Player)("TP_ladder", TP_ladder); }
    void Lookups(engine::LookupBinder& l) const override { l.Object("FPSController").Object("tp_ladder"); }
    void Start() override;
    void DestroidCam();
};

}  // namespace game
