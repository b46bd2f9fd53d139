#pragma once
// The HUD shoot button (key R away from the phone). The hand controller shows
// it only while a gun is held; each shot takes one from that gun's counter and
// sends a "bullet" off from the muzzle. What a bullet does is up to whatever
// it flies into: the adults fall, catchers swallow it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string_view>

namespace game {

class IcoShoot : public engine::Behaviour {
    OLDHOUSE_TYPE(IcoShoot)
public:
    static constexpr float kPistolForce = 1300.f;
    static constexpr float kGunForce = 3300.f;

    engine::ObjectRef PlayerC;    // "FirstPersonCharacter", the camera
    engine::ObjectRef BulletPos;  // the muzzle point in front of it
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void Shoot();
};

}  // namespace game
