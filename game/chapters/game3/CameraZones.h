#pragma once
// The son's security cameras. Each watches a volume, "Zone<N>" with ZoneGame3;
// the camera itself carries CameraGame3Zone and goes, with its volume, when a
// bullet of the gun hits it.
//
// A player walking into a volume while the grandfather sits at his post (by the
// monitors) brings him over, with the camera icon on the HUD. The first entry
// also says the camera must be broken. Where the scene sets alarmOnEveryEntry
// (the New Year's cameras) every entry sets the alarm off instead: the warning
// and the siren, the grandfather put by the police car, the car brought up.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace game {

class ZoneGame3 : public engine::Behaviour {
    OLDHOUSE_TYPE(ZoneGame3)
public:
    static constexpr float kCarHidden = 100.f;  // how far below its place the police car waits

    int State = 0;  // 1 once the message was said (never set where every entry alarms)
    bool alarmOnEveryEntry = false;
    // Who the alarm puts by the police car: the son, or the chapter's own
    // grandfather where the son is not in the scene (the New Year's "GrandPaSon2").
    std::string grandfather = "GrandPaSon";
    engine::ObjectRef mInfoBox, PosPoliceTeleport, CopCar1y1;
    engine::Vec3 CopCar1y1DefPos{0.f};

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Puts the named character at the point, its agent with it.
    void TeleporteT(const char* name, const engine::Vec3& to);

private:
    void RaiseAlarm();
    void ShowCameraIcon();
    bool carHidden_ = false;  // this zone knows where the car belongs
};

class CameraGame3Zone : public engine::Behaviour {
    OLDHOUSE_TYPE(CameraGame3Zone)
public:
    std::string NumberCamera;  // its volume is "Zone" + NumberCamera

    void Fields(engine::FieldBinder& f) override { f("NumberCamera", NumberCamera); }
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Hit(const engine::GameObject& by);
};

}  // namespace game
