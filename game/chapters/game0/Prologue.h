#pragma once
// The prologue ("game0"): a boy comes to the old house by car, the camera
// meets the grandparents at their door, and then the player is on their own
// in the yard. The grandmother locks the front doors behind her as she goes
// in and lets herself out again; a player who slips in after her and reaches
// the back room is caught there, seen through her eyes, and the prologue is won.
// The cut-scenes' timing is in their clips; these are the steps they call.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace game {

class Door;

// The intro's cast: hides the grandparents until the camera meets them, and
// hands over to the player when it stops.
class G0_Promo : public engine::Behaviour {
    OLDHOUSE_TYPE(G0_Promo)
public:
    engine::ObjectRef _Granny, _GrandPa, _Car, _Boy, _FPSController, _SpawnPlayerBegin, _PanelBlock;
    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void _ActivateGrand();
    void _ActivateAll();
};

// The intro camera; its clip calls these.
class G0_CameraBegin : public engine::Behaviour {
    OLDHOUSE_TYPE(G0_CameraBegin)
public:
    engine::Ref<G0_Promo> _G0_Promo;
    void Fields(engine::FieldBinder& f) override { f("_G0_Promo", _G0_Promo); }
    void Lookups(engine::LookupBinder& l) const override;
    void _ActivateGrand();
    void _WhiteBlackWhite();
    void _CameraStop();
};

// The pair of front doors and their padlock, which the grandmother's passage
// through a volume locks or releases.
class G0_DoorTrigger : public engine::Behaviour {
public:
    engine::Ref<Door> _Door1, _Door2;
    engine::ObjectRef _Zamok;
    void Fields(engine::FieldBinder& f) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void BotEntered() = 0;
    void SetLockShown(bool shown);
};

// She goes in: both doors shut and padlocked, not even she opens them by walking.
class G0_TriggerCloseDoor : public G0_DoorTrigger {
    OLDHOUSE_TYPE(G0_TriggerCloseDoor)
public:
    void Start() override { SetLockShown(false); }

protected:
    void BotEntered() override;
};

// She comes back: the doors open for her again and the padlock is off, but
// they stay locked to the player's hand.
class G0_TriggerOpenDoor : public G0_DoorTrigger {
    OLDHOUSE_TYPE(G0_TriggerOpenDoor)
public:
    int _State = 0;
    void Fields(engine::FieldBinder& f) override;

protected:
    void BotEntered() override;
};

// The back room: the first time the player walks in, the win cut-scene takes over.
class G0_TriggerWin : public engine::Behaviour {
    OLDHOUSE_TYPE(G0_TriggerWin)
public:
    engine::ObjectRef _Granny, _GrannyWin, _FPSController, _MusicFinal, _CameraWin;
    int _State = 0;
    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void _GrannyWinVoid();
};

// The win camera, the grandmother's eyes as she walks up; its clip calls these.
class G0_CameraWin : public engine::Behaviour {
    OLDHOUSE_TYPE(G0_CameraWin)
public:
    static constexpr float kStepDistance = 2.f;

    engine::Ref<G0_TriggerWin> _G0_TriggerWin;
    engine::ObjectRef _CanvasBlood;
    std::vector<std::string> m_FootstepSounds;  // entry 0 holds the step played last
    engine::Vec3 PositionOldStep{0.f};
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void _GrannyWinVoid();
    void _SoundKick();
    void _SoundLaught();
    void _ShowPanelWin();
};

}  // namespace game
