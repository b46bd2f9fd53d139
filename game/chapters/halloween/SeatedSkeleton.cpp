/*
 * Counts bullets on a seated skeleton and swaps it for a set of loose bones when it collapses.
 * Bullets and the grandmother's blow both end in H_SkeletonSit::_Destroy, which removes the sitter
 * and spawns the bones in its place. SkeletCrash then detaches the bones, throws the head and body
 * backwards and works through its states on one countdown, reaching every bone through Parts.
 */
#include "game/chapters/halloween/SeatedSkeleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Rigidbody.h"

#include <array>

namespace game {

namespace {
constexpr const char* kGroan = "sound/deadman";
constexpr const char* kDeath = "Sound/SoundDeathZombie";
constexpr const char* kCrash = "Sound/SkeletonCrash";
constexpr const char* kBones = "SkeletCrash";
}  // namespace

void H_SkeletonSit::Lookups(engine::LookupBinder& l) const {
    // Where nobody shoots (the results), only the grandmother's blow ends it.
    l.Optional().Tag("bullet").Sound(kGroan).Sound(kDeath).Sound(kCrash).Template(kBones);
}

// Hits 1, 2 and 3 stay below kHitsToCollapse and only groan; the 4th falls through to _Destroy.
void H_SkeletonSit::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("bullet")) return;
    if (++_Cols < kHitsToCollapse) {
        Instantiate(kGroan, transform().position(), engine::IdentityQuat());
        return;
    }
    _Destroy();
}

void H_SkeletonSit::_Destroy() {
    // Two bullets, or a bullet and the blow, can arrive before the object is gone; the later call
    // stops here and leaves no second set of bones.
    if (gameObject().IsDestroying()) return;
    const engine::Vec3 at = transform().position();
    DeactivateAndDestroy(&gameObject());
    Instantiate(kDeath, at, engine::IdentityQuat());
    Instantiate(kBones, at, transform().rotation());
    Instantiate(kCrash, at, engine::IdentityQuat());
}

void SkeletCrash::Fields(engine::FieldBinder& f) {
    f("_Head", _Head)("_Body", _Body)("_BodyDown", _BodyDown)("_HandLeft", _HandLeft)("_HandRight", _HandRight)(
        "_LegLeft", _LegLeft)("_LegRight", _LegRight)("_TimerLeft", _TimerLeft)("_State", _State);
}

// Entries are null for unset bones, and one may be this very object, so callers test for both
// where it matters.
std::array<engine::GameObject*, 7> SkeletCrash::Parts() const {
    return {_Head.Get(), _Body.Get(), _BodyDown.Get(), _HandLeft.Get(), _HandRight.Get(), _LegLeft.Get(), _LegRight.Get()};
}

void SkeletCrash::Start() {
    // Each bone falls on its own, not carried by the others.
    for (engine::GameObject* p : Parts())
        if (p && p != &gameObject()) p->transform().SetParent(nullptr);
    // One roll serves both head and body, so they are pushed with equal force; the other bones
    // simply drop.
    const float force = static_cast<float>(random().Range(180, 400));
    const engine::Vec3 back = -transform().forward() * force;
    for (engine::ObjectRef* part : {&_Head, &_Body})
        if (engine::GameObject* p = part->Get())
            if (auto* body = p->GetComponent<engine::Rigidbody>()) body->AddForce(back);
}

void SkeletCrash::Update() {
    _TimerLeft -= time().deltaTime;
    // The checks below follow each other without else, so a long frame can freeze, sink and hide
    // the bones in one call.
    if (_State == 0 && _TimerLeft <= kFreezeAt) {
        _State = 1;
        for (engine::GameObject* p : Parts())
            if (p)
                if (auto* body = p->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    }
    if (_State == 1) {
        // Scaled by frame time: 0.3 units a second over the last 2 s sinks the bones about 0.6
        // units.
        const engine::Vec3 down{0.f, -kSinkPerSecond * time().deltaTime, 0.f};
        for (engine::GameObject* p : Parts())
            if (p) p->transform().Translate(down, engine::Space::World);
    }
    if (_State == 1 && _TimerLeft <= 0.f) {
        // State 2 stops the sinking and keeps the removal from being scheduled again while the
        // hidden objects wait out kHiddenFor.
        _State = 2;
        for (engine::GameObject* p : Parts())
            if (p && p != &gameObject()) {
                p->SetActive(false);
                Destroy(p, kHiddenFor);
            }
        gameObject().SetActive(false);
        Destroy(&gameObject(), kHiddenFor);
    }
}

OLDHOUSE_REGISTER(H_SkeletonSit)
OLDHOUSE_OPERATION(H_SkeletonSit, _Destroy)
OLDHOUSE_REGISTER(SkeletCrash)

}  // namespace game
