#pragma once
// The consent gate and the flow that sets it. Before any ad network may start
// the game must know whether advertising is allowed; that answer is the one
// process-wide flag _StateAD. The flow asks the consent library (showing its
// form when the library says one is needed) and, once finished, either moves
// the first scene on to the main menu or, in a scene with an ad facade, lets
// the facade start its network there and then.
#include "engine/core/Behaviour.h"
#include "engine/platform/ConsentForm.h"

#include <optional>

namespace game {

class ConsertController : public engine::Behaviour {
    OLDHOUSE_TYPE(ConsertController)
public:
    static inline bool _StateAD = false;        // true: ad networks may be started
    static inline bool _StateInternet = false;  // a network was up when the last flow started
    static inline engine::consent::PrivacyOptionsRequirementStatus _PrivacyOptionsRequirementStatus =
        engine::consent::PrivacyOptionsRequirementStatus::Unknown;

    bool _StateLoadScene = false;  // the flow has finished, whatever its answer
    bool _LoadingScene = false;    // the change to "Main" has been started

    static constexpr const char* kNextScene = "Main";
    static constexpr float kLoadDelay = 1.f;

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // For controls: sets the gate and ends the flow.
    void _StartGameCoroutine(bool stateAD);
    void ResetConsentInformation();
    static bool CanRequestAds();

    // Back to a fresh process (tests).
    static void ResetStatics();

private:
    void OnConsentInfoUpdated(std::optional<engine::consent::FormError> error);
    void OnFormDismissed(std::optional<engine::consent::FormError> error);
    void Finish(bool stateAD);
};

}  // namespace game
