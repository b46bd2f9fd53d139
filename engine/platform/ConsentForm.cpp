/*
 * Simulates a consent library around one process-wide record of status, privacy requirement, last
 * answer and the lifetime that owns pending callbacks. Update posts its answer to the world's
 * mailbox and settles the status on delivery. The form appears only while that status is Required,
 * which nothing but a delivered update sets, so an update has to come first. The player's choice
 * goes through Record into the shared record and, once a file is set, to disk.
 */
#include "engine/platform/ConsentForm.h"

#include "engine/app/Preferences.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Simulation.h"
#include "engine/platform/StandIn.h"

namespace engine::consent {

// What the library keeps: for the process, and in `disk` once told where.
struct Stored {
    std::unique_ptr<Preferences> disk;
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    bool personalised = false;
    platform::Lifetime lifetime = platform::NewLifetime();  // of pending answers
    // Weak, because the ticker added when the form is shown owns the panel; this only finds it
    // while it exists.
    std::weak_ptr<platform::ConsentPanel> panel;
};
// Built on first use and shared by every world in the process.
Stored& State() {
    static Stored stored;
    return stored;
}

namespace {

using platform::ConsentChoice;
using platform::PlatformEvents;
using platform::Simulation;

// Only a given answer is kept: whether a form is needed is learnt afresh at
// every update, as the real library does.
constexpr std::string_view kStatusKey = "ConsentObtained";
constexpr std::string_view kPersonalisedKey = "PersonalisedAds";

void Persist() {
    Stored& s = State();
    if (!s.disk) return;
    // Cleared before writing, so that after a Reset, when nothing is written back, no old answer
    // is left to be read in the next run.
    s.disk->DeleteAll();
    if (s.status == ConsentStatus::Obtained) {
        s.disk->SetInt(kStatusKey, 1);
        s.disk->SetInt(kPersonalisedKey, s.personalised ? 1 : 0);
    }
    s.disk->Save();  // a failure is warned about there; the answer still holds for this run
}

// A debug geography of EEA or NotEEA overrides the simulation; Disabled falls through to the
// simulated outcome, just like having no debug settings.
bool Required(const ConsentRequestParameters& parameters) {
    if (parameters.debugSettings) {
        if (parameters.debugSettings->debugGeography == DebugGeography::EEA) return true;
        if (parameters.debugSettings->debugGeography == DebugGeography::NotEEA) return false;
    }
    return Simulation::Current().consent.required;
}

// Any choice but Dismiss counts as an answer. A refusal therefore also gives Obtained, with
// personalised false: ads may be requested, but not personalised ones.
void Record(ConsentChoice choice) {
    Stored& s = State();
    if (choice == ConsentChoice::Dismiss) return;  // no choice made: still required
    s.status = ConsentStatus::Obtained;
    s.personalised = choice == ConsentChoice::Consent;
    Persist();
}

}  // namespace

void ConsentInformation::Update(World& world, const ConsentRequestParameters& parameters, Completion onUpdated) {
    const platform::ConsentOutcome& outcome = Simulation::Current().consent;
    // Required is worked out now and captured by value, so changing the simulation or the
    // parameters before delivery doesn't alter this answer.
    PlatformEvents::Of(world).Post(State().lifetime, outcome.latencyFrames,
                                   [fails = outcome.updateFails, required = Required(parameters),
                                    onUpdated = std::move(onUpdated)] {
                                       Stored& s = State();
                                       // A failed update leaves status and privacy as they were,
                                       // so an answer obtained earlier still lets ads be
                                       // requested.
                                       if (fails) {
                                           if (onUpdated) onUpdated(FormError{2, "Error making request."});
                                           return;
                                       }
                                       // An answer already given outranks the new finding. With
                                       // Obtained stored and required true, the status stays
                                       // Obtained and CanRequestAds stays true, while privacy
                                       // becomes Required.
                                       if (s.status != ConsentStatus::Obtained)
                                           s.status = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
                                       s.privacy = required ? PrivacyOptionsRequirementStatus::Required
                                                            : PrivacyOptionsRequirementStatus::NotRequired;
                                       if (onUpdated) onUpdated(std::nullopt);
                                   });
}

// Unknown counts as no, so nothing may be requested before the first successful update or a stored
// answer.
bool ConsentInformation::CanRequestAds() {
    const ConsentStatus s = State().status;
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

ConsentStatus ConsentInformation::consentStatus() { return State().status; }
PrivacyOptionsRequirementStatus ConsentInformation::privacyOptionsRequirementStatus() { return State().privacy; }
bool ConsentInformation::personalisedAds() { return State().personalised; }

// Keeps the disk store, the lifetime and an open panel: callbacks already posted still arrive.
void ConsentInformation::Reset() {
    Stored& s = State();
    s.status = ConsentStatus::Unknown;
    s.privacy = PrivacyOptionsRequirementStatus::Unknown;
    s.personalised = false;
    Persist();
}

void ConsentInformation::KeepStateIn(const std::filesystem::path& file) {
    Stored& s = State();
    if (file.empty()) {
        // The answer in memory stays; later changes are just no longer written out.
        s.disk.reset();
        return;
    }
    s.disk = std::make_unique<Preferences>(file);
    // Only an obtained answer is ever stored, so a missing key reads as 0 and leaves the status in
    // memory alone.
    if (s.disk->GetInt(kStatusKey, 0) == 1) {
        s.status = ConsentStatus::Obtained;
        s.personalised = s.disk->GetInt(kPersonalisedKey, 0) == 1;
    }
}

void ConsentForm::LoadAndShowConsentFormIfRequired(World& world, Completion onDismissed) {
    // Copied because the callback runs frames later. The world and its mailbox can be captured by
    // reference, since that same mailbox runs the callback.
    const platform::ConsentOutcome outcome = Simulation::Current().consent;
    PlatformEvents& events = PlatformEvents::Of(world);
    events.Post(State().lifetime, outcome.latencyFrames, [&world, &events, outcome, onDismissed = std::move(onDismissed)] {
        if (outcome.formFails) {
            if (onDismissed) onDismissed(FormError{7, "Form unavailable."});
            return;
        }
        // Status is read on delivery, not at the call, so an update that finishes in between
        // counts. A call made while a panel is open completes without stacking a second one.
        if (State().status != ConsentStatus::Required || panel()) {
            if (onDismissed) onDismissed(std::nullopt);
            return;
        }
        // Holds the lifetime weakly: a strong reference inside the panel would keep pending
        // answers alive after the record is replaced.
        auto answered = [&events, lifetime = std::weak_ptr<int>(State().lifetime), onDismissed](ConsentChoice choice) {
            // Recorded before the post, so CanRequestAds already reflects the choice when
            // onDismissed runs.
            Record(choice);
            // The answer comes from a click; the caller still hears of it in the next frame.
            if (auto owner = lifetime.lock())
                events.Post(owner, 1, [onDismissed] {
                    if (onDismissed) onDismissed(std::nullopt);
                });
        };
        auto shown = std::make_shared<platform::ConsentPanel>(world, outcome, std::move(answered));
        State().panel = shown;
        // The mailbox keeps the panel alive until it is answered.
        events.AddTicker(shown->lifetime(), [shown](float) {});
    });
}

// A panel that has closed but isn't freed yet reads as null. The raw pointer doesn't extend the
// panel's life, so don't keep it across frames.
platform::ConsentPanel* ConsentForm::panel() {
    auto p = State().panel.lock();
    return p && p->isOpen() ? p.get() : nullptr;
}

}  // namespace engine::consent

// Replacing the record also drops the old lifetime, which cancels pending answers, and the disk
// store, which returns to process-only memory.
void engine::platform::detail::ForgetConsentState() { engine::consent::State() = {}; }
