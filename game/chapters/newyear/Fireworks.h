#pragma once
// The salute. Three fireworks lie about the yard and the house; each of the
// three stands by the igniter takes one of those found; the igniter lights the
// salute once all three stand. The salute frightens the dog away for good and,
// every 14 s from 5 s after lighting, calls the grown-ups to watch it, each to
// a point of their own: the moments to free Santa and drive off.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

namespace game {

class Fireworks : public ClickItem {
    OLDHOUSE_TYPE(Fireworks)
public:
    static constexpr int kNeeded = 3;
    Fireworks();
    void Lookups(engine::LookupBinder& l) const override;
    void TakeObject() override;

private:
    bool taken_ = false;  // gone in a second; a second click meanwhile finds nothing
};

class SetupFireworks : public ClickItem {
    OLDHOUSE_TYPE(SetupFireworks)
public:
    engine::ObjectRef sFireworks;  // the installed fireworks, hidden until then
    int State = 0;

    SetupFireworks();
    void Fields(engine::FieldBinder& f) override;
    void Start() override;
    void TakeObject() override;
};

class StartFireworks : public ClickItem {
    OLDHOUSE_TYPE(StartFireworks)
public:
    static constexpr float kFirstCall = 5.f;    // after lighting, the first call
    static constexpr float kCallEvery = 14.f;   // and then again this often
    static constexpr float kBoomsAfter = 3.f;   // the long bangs start

    static inline int StateSalute = 0;  // 1 once lit, for the rest of the scene

    engine::ObjectRef bookHide, BigFire, SoundBoomBoom;
    // Where each grown-up stands to watch: the New Year grandfather, the
    // grandmother, the grandfather.
    engine::ObjectRef _PosSalut, _PosSalut2, _PosSalut3;
    float TimerGo = kFirstCall;
    float TimerSound = kBoomsAfter;
    int State = 0;

    StartFireworks();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void TakeObject() override;

private:
    void CallTheGrownUps();
};

}  // namespace game
