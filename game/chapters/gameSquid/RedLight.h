#pragma once
// The doll's field. While the doll (GS_Doll) is un-paused it switches between
// green light (turned away) and red light (turned to the field): once its face
// is within 20 degrees of the field, any movement of the player kills, and so
// does the countdown running out. The start line (GS_RedGreen) sets it going
// and keeps the boys in step with the light; the finish line
// (GS_RedGreenFinish) ends it. GS_3DText shows the countdown over the field.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/chapters/gameSquid/SquidKit.h"

#include <string>

namespace game {

class GS_Controller;

class GS_3DText : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_3DText)
public:
    static constexpr const char* kFirstText = "00 : 49";
    static constexpr int kSize = 10;
    engine::ObjectRef m_text;  // the object carrying the text mesh; empty: this one

    void Fields(engine::FieldBinder& f) override { f("m_text", m_text); }
    void Start() override;
    void _SetText(const std::string& text);
    std::string Text() const;
};

class GS_Doll : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_Doll)
public:
    static constexpr float kCountdown = 49.f;
    static constexpr float kFirstLight = 1.4f;
    static constexpr float kLightAfterKill = 1.f;
    static constexpr float kSeesWithin = 20.f;  // degrees of yaw
    static constexpr float kFacing = 2.f;
    static constexpr float kTurnedAway = 177.f;
    static constexpr float kTurnBackSpeed = 3.f;
    static constexpr float kTurnAtMost = 5.f;   // seconds a turn may take
    static constexpr float kAfterKill = 2.f;
    static constexpr float kLookBackZ = -340.f;

    static inline bool _DollSee = false;  // the doll is looking: moving kills
    static inline int _DollSeeCols = 0;   // red lights shown since the scene started

    engine::Ref<GS_3DText> _GS_3DText;
    engine::ObjectRef _FirstPersonControllerS, _FirstPersonController, _PosRespawn, _Fire1, _Fire2;
    engine::Ref<GS_Controller> _GS_Controller;
    bool _Pause = true;
    int _State = 0;  // 0 green light, 1 red light
    float _SvetoforTimer = kFirstLight;
    float _TimerGame = kCountdown;
    int _StateKillPlayer = 0;
    engine::Vec3 _OldPos{0.f}, _PosToLook{0.f}, _PosToLookBack{0.f};

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;

    void _KillPlayer();
    void _UpdateTime();
    void _WeWin();

private:
    void SwitchLight();
    void TurnToField();
    void TurnAway();
    engine::Routine TurnToFieldRoutine();
    engine::Routine TurnAwayRoutine();
    engine::Routine HideFlashes();
    engine::Routine AfterKill();
    engine::Routine AfterWin();
    void TurnStep(const engine::Vec3& target, float factor);
    engine::RoutineId turn_ = 0;
};

// The start line: every entry sets the field going again.
class GS_RedGreen : public engine::Behaviour {
    OLDHOUSE_TYPE(GS_RedGreen)
public:
    engine::Ref<GS_Doll> _GS_Doll;
    engine::Ref<GS_Controller> _GS_Controller;
    int _State = 0;  // 1 while the player is in the field

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
};

class GS_RedGreenFinish : public squid::OnceForPlayer {
    OLDHOUSE_TYPE(GS_RedGreenFinish)
public:
    engine::Ref<GS_Doll> _GS_Doll;
    engine::ObjectRef _GS_RedGreen;
    engine::Ref<GS_Controller> _GS_Controller;

    void Fields(engine::FieldBinder& f) override;

protected:
    void Fire() override;
};

}  // namespace game
