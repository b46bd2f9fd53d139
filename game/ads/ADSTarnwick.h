#pragma once
// The one door through which the game asks for advertisements. Every scene that
// asks holds one facade, reached through instance; a scene without one simply
// shows no ads, so callers test instance first (it reads empty once the facade
// is gone).
//
// The facade starts no network until the consent gate is open, then attaches
// one adapter to its own object (by the system language), forwards requests to
// it, covers the screen briefly while an ad is about to appear or a reward
// cannot be played, and hands a watched video's reward out once the game is
// back in the foreground.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game {

class ADSclass;

class ADSTarnwick : public engine::Behaviour {
    OLDHOUSE_TYPE(ADSTarnwick)
public:
    static inline engine::Ref<ADSTarnwick> instance;
    // The last reading of the network's reachability.
    static inline bool _StateInternet = true;
    // Raised by the adapters when a full-screen ad is over: the "LoadingAD" overlay goes.
    static inline bool _LoadingDestroy = false;

    // Overlay object names and their templates.
    static constexpr const char* kLoadingAD = "LoadingAD";
    static constexpr const char* kWaitLoadingADS = "WaitLoadingADS";
    static constexpr const char* kRewardDontReady = "RewardDontReady";
    static constexpr const char* kConsentObject = "ConsertController";
    static constexpr const char* kLoadingADTemplate = "UI/LoadingAD";
    static constexpr const char* kWaitLoadingADSTemplate = "UI/WaitLoadingADS";
    static constexpr const char* kRewardDontReadyTemplate = "UI/RewardDontReady";

    // Scene settings, copied into the adapter when it is created.
    bool showBanner = false;
    bool showInterstitial = true;
    bool showReward = true;
    bool moreInterstitials = true;
    bool waitInterstitial = false;
    bool testAdmob = false;

    ADSclass* _ADSclass = nullptr;
    engine::ObjectRef _Loading;
    bool _ApplicationPause = false;
    bool _Initialization = false;
    engine::ObjectRef _ConsertController;

    void Fields(engine::FieldBinder& f) override {
        f("showBanner", showBanner)("showInterstitial", showInterstitial)("showReward", showReward)(
            "moreInterstitials", moreInterstitials)("waitInterstitial", waitInterstitial)("testAdmob", testAdmob);
    }
    void Lookups(engine::LookupBinder& l) const override;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override { _ApplicationPause = paused; }

    // Shows a full-screen interstitial about 0.1 s later if one is loaded.
    virtual void _ShowInter();
    // Plays a rewarded video about 0.3 s later, or says why it cannot.
    virtual void _ShowReward();
    // The network reports the reward earned; it is handed out in the foreground.
    void _GetReward();
    bool _GetStateInter();
    void _Destroybanner();
    // Start-up: register, and start the network if consent allows. The consent
    // controller runs it again once its flow has finished.
    void _StartAds();
    void CheckInternet();

private:
    // The consent flow's gate: no network starts until it is open.
    static bool GateOpen();
    void Initialization();
    void ConsertControllerVoid();
    void _CreateLoadingAD();
    void WaitLoadingInterstitial();
    void _RewardDontReady(const std::string& text);
    engine::GameObject* BuildOverlay(const char* name, const char* templatePath, const std::string& text);
    engine::Routine ShowAfter(double seconds, bool reward);
    engine::Routine _ShowMessageReward();
};

}  // namespace game
