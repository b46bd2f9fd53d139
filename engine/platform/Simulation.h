#pragma once
// How the simulated ad networks and the consent library answer. Nothing here
// goes to a network: each outcome (fill or no fill, how many frames a load
// takes, whether the viewer stays to the end, whether consent is needed and
// what the player answers) is read from this process-wide record at the moment
// the library needs it, so a test sets the fields it cares about per case and
// calls Reset() in its fixture. The defaults are the desktop's: every request
// fills after half a second and the stand-in card waits for the player.
#include <optional>

namespace engine::platform {

struct AdOutcome {
    bool fill = true;            // false: the load answers with a no-fill error
    int loadLatencyFrames = 30;  // frames from the load call to its answer
    bool showFails = false;      // show answers failed-to-open / failed-to-show, no card
    bool clicked = false;        // the viewer taps the ad once it is open
    float durationSeconds = 5.f; // the card's time; staying to the end earns a reward
    // The simulated viewer presses the close control after this many seconds
    // (before the end: skipped, no reward). None: nobody does; the mouse may.
    std::optional<float> skipAfterSeconds;
};

struct AdNetworkOutcomes {
    AdOutcome banner, interstitial, rewarded;
};

enum class ConsentChoice { Consent, DoNotConsent, Dismiss };

struct ConsentOutcome {
    bool required = false;      // the device is where a consent form must be shown
    bool updateFails = false;   // updating the consent information answers with an error
    bool formFails = false;     // loading the form answers with an error
    int latencyFrames = 10;     // frames from an update or form call to its answer
    // The simulated player's answer and after how long; none: the panel waits for the mouse.
    std::optional<ConsentChoice> answer;
    float answerAfterSeconds = 1.f;
};

struct Simulation {
    AdNetworkOutcomes admob;
    AdNetworkOutcomes yandex;
    int admobInitLatencyFrames = 10;
    ConsentOutcome consent;

    static Simulation& Current();
    // Back to the defaults; also forgets what the libraries remember for the
    // process (the initialised ad client, stored consent).
    static void Reset();
};

namespace detail {
// What each library remembers for the process; Simulation::Reset clears them.
void ForgetAdmobState();
void ForgetConsentState();
}  // namespace detail

}  // namespace engine::platform
