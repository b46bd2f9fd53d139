/*
 * Runs the short life of the death camera: a push at the start, a flash and a sound when one
 * second is left, then removal. A static counter carried from one camera to the next decides when
 * an interstitial is requested.
 */
#include "game/player/death/CameraDead.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"

namespace game {

OLDHOUSE_REGISTER(CameraDead)

void CameraDead::Start() {
    _Rigidbody = gameObject().GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = _Rigidbody.Get()) body->AddForce(-transform().forward() * kPush);
}

void CameraDead::Update() {
    _TimeLeft -= time().deltaTime;
    // Tested before the exit below, so a long frame that takes _TimeLeft from 1.2 to under 0 still
    // makes the flash.
    if (_State == 0 && _TimeLeft <= 1.f) {
        _State = 1;
        if (engine::GameObject* canvas = VariblesGlobal::_Canvas.Get()) Instantiate("UI/WhiteBlackWhite", canvas);
        Instantiate("Sound/deadman", transform().position(), engine::IdentityQuat());
    }
    if (_TimeLeft > 0.f) return;
    // Deactivated, so this runs once.
    DeactivateAndDestroy(&gameObject());
    // The counter goes 1, 2, 3 over three cameras; the third finds 3, resets to 0 and requests the
    // ad, and the increment below brings it back to 1.
    if (_TimeDead > 2) {
        _TimeDead = 0;
        flow::RequestInterstitial();
    }
    ++_TimeDead;
}

void CameraDead::Lookups(engine::LookupBinder& l) const {
    l.Template("UI/WhiteBlackWhite").Sound("Sound/deadman");
}

}  // namespace game
