#pragma once
// Our simulated consent-form library: it learns whether this device needs a
// consent form, shows the form as a panel with its choices, remembers the
// answer (for the process, or on disk once told where, as the real kind keeps
// it on the device until reset), and says whether ads may be requested. Callbacks
// arrive on the main thread in a later frame's input phase (never from inside
// the call); how it answers comes from Simulation::Current().consent.
//
//   consent::ConsentInformation::Update(world, params, [&](auto error) {
//       if (!error && !consent::ConsentInformation::CanRequestAds())
//           consent::ConsentForm::LoadAndShowConsentFormIfRequired(world, onDismissed);
//   });
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}
namespace engine::platform {
class ConsentPanel;
}

namespace engine::consent {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, Required, NotRequired };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;  // EEA forces the form, NotEEA skips it
    std::vector<std::string> testDeviceHashedIds;
};
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};
struct FormError {
    int errorCode = 0;
    std::string message;
};

using Completion = std::function<void(std::optional<FormError>)>;

class ConsentInformation {
public:
    static void Update(World& world, const ConsentRequestParameters& parameters, Completion onUpdated);
    // True once consent was given or found not to be needed.
    static bool CanRequestAds();
    static ConsentStatus consentStatus();
    static PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus();
    // Whether the last answer allows personalised ads (false after "Do not consent").
    static bool personalisedAds();
    // Forgets everything stored: the next update starts from scratch.
    static void Reset();
    // Keeps the answer in this file from now on and reads what it holds, so a
    // form answered once stays answered across runs; an empty path keeps it
    // for the process only (the default, and what tests get).
    static void KeepStateIn(const std::filesystem::path& file);
};

class ConsentForm {
public:
    // Shows the form when consent is still required; onDismissed runs when the
    // player answered it (or at once, in a later frame, when no form was needed).
    // Dismissing the panel without a choice leaves consent required.
    static void LoadAndShowConsentFormIfRequired(World& world, Completion onDismissed);
    // The panel on screen, or null.
    static platform::ConsentPanel* panel();
};

}  // namespace engine::consent
