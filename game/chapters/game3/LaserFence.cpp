/*
 * The zone and the keypad each find the fence by name and set its height, with no direct link
 * between them. The alarm can happen once, since the zone removes itself, while the right code
 * removes the zone, the lasers and the alarm objects together. Typed digits live in a static
 * string that the keys share.
 */
#include "game/chapters/game3/LaserFence.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/Primitives.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon.h"
#include "game/world/codelock/KeypadButtons.h"

namespace game {

OLDHOUSE_REGISTER(ZoneLaser)
OLDHOUSE_REGISTER(CodeGame3)

namespace {

constexpr const char* kCodeGone[] = {"Laser1", "Laser2", "Laser3", "AlarmOn1", "AlarmOn"};

void SetShown(const engine::ObjectRef& ref, bool shown) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

}  // namespace

// The height is absolute, not a step: a fence raised to 2.2 by the alarm and then opened stands at
// 5.2, not 7.4. A missing fence is ignored.
void LiftFence(const engine::ObjectRef& fence, float y) {
    engine::GameObject* go = fence.Get();
    if (!go) return;
    engine::Vec3 p = go->transform().position();
    p.y = y;
    go->transform().SetPosition(p);
}

void ZoneLaser::Start() {
    ZaborLaser = Find("ZaborLaser");
    AlarmOn = Find("AlarmOn");
    AlarmOn1 = Find("AlarmOn1");
    SetShown(AlarmOn, false);
    SetShown(AlarmOn1, false);
}

void ZoneLaser::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || State != 0) return;
    State = 1;
    LiftFence(ZaborLaser, kAlarmHeight);
    DeactivateAndDestroy(&gameObject());
    SetShown(AlarmOn, true);
    SetShown(AlarmOn1, true);
    GrandPaSon::State2 = 1;
}

void CodeGame3::Lookups(engine::LookupBinder& l) const {
    KeypadButton::Lookups(l);
    // The zone is optional because an alarm may already have destroyed it.
    l.Object("ZaborLaser").Optional().Object("ZoneLaser");
    for (const char* name : kCodeGone) l.Object(name);
}

void CodeGame3::Start() {
    KeypadButton::Start();
    // The string is static and would outlive the scene, so digits left from an earlier keypad are
    // dropped here.
    VariblesGlobal::CODEnumber.clear();
    ZaborLaser = Find("ZaborLaser");
}

void CodeGame3::Type() {
    TypeInto(VariblesGlobal::CODEnumber, NameB, CODE::kDigits);
    // Runs after each key and compares the whole string, so a partly typed code does nothing.
    if (VariblesGlobal::CODEnumber != VariblesGlobal::CODEnumberGenerate) return;
    ActivateCode = true;
    LiftFence(ZaborLaser, kOpenHeight);
    PlayOpened();
    // Once the code is in, walking past the fence sets nothing off.
    if (engine::GameObject* zone = Find("ZoneLaser")) DeactivateAndDestroy(zone);
    for (const char* name : kCodeGone)
        if (engine::GameObject* go = Find(name)) DeactivateAndDestroy(go);
}

}  // namespace game
