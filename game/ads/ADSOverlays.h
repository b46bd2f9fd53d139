#pragma once
// The small behaviours around the facade: the reward itself, and the timers
// that take each full-screen overlay away again.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Hands out the one reward every offer grants.
class ADSRewardGift : public engine::Behaviour {
    OLDHOUSE_TYPE(ADSRewardGift)
public:
    static inline engine::Ref<ADSRewardGift> instance;
    static constexpr int kAmmo = 3, kAmmo2 = 10, kMoney = 10;
    static constexpr const char* kPopup = "UI/infoboxRewad";

    void Lookups(engine::LookupBinder& l) const override { l.Template(kPopup); }
    void Start() override { instance = this; }
    void OnDestroy() override;
    void _GetReward();
};

// "LoadingAD": goes after 5 s, or as soon as an adapter says the ad is over.
class ADSloadingDestroy : public engine::Behaviour {
    OLDHOUSE_TYPE(ADSloadingDestroy)
public:
    float _TimeLeft = 5.f;
    void Fields(engine::FieldBinder& f) override { f("_TimeLeft", _TimeLeft); }
    void Update() override;
};

// "WaitLoadingADS": goes after 10 s, or once an interstitial is ready and the
// overlay has stood for more than a second (so it never just flickers).
class ADSDestroyWaitLoading : public engine::Behaviour {
    OLDHOUSE_TYPE(ADSDestroyWaitLoading)
public:
    float _TimeLeft = 10.f;
    float _TimeLife = 0.f;
    void Fields(engine::FieldBinder& f) override { f("_TimeLeft", _TimeLeft)("_TimeLife", _TimeLife); }
    void Update() override;
};

// "RewardDontReady": goes after 3 s.
class ADSDestroy : public engine::Behaviour {
    OLDHOUSE_TYPE(ADSDestroy)
public:
    float _TimeLeft = 3.f;
    void Fields(engine::FieldBinder& f) override { f("_TimeLeft", _TimeLeft); }
    void Update() override;
};

}  // namespace game
