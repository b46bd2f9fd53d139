// The first scene settles ad consent by the device's language and moves on to
// the main menu 1 s after it is settled; the menu's policy button sends the
// player back through it. A consent flow started inside a chapter hands over
// to that scene's ad facade instead of changing scene.
#include "tests/support/TempDir.h"
#include "tests/support/Loaded.h"

#include "engine/app/Application.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/Simulation.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiActions.h"
#include "game/ads/ADSTarnwick.h"
#include "game/ads/ConsertController.h"
#include "game/ads/ControllerPolicy.h"
#include "game/core/ConsentPreference.h"
#include "game/core/GamePreferences.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace game {
namespace {

using engine::NetworkReachability;
using engine::platform::ConsentChoice;

// Each test gets its own harness and an online device, with preferences kept in a temporary
// directory. Tests choose the language through OpenPolicy and may change the reachability first.
class Consent : public ::testing::Test {
protected:
    void SetUp() override {
        // The redirect comes before any ConsentPreference call, so a fresh test starts with
        // nothing stored.
        SetGamePreferencesFile(dir_.path() / "preferences.txt");
        engine::Application::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // TearDown runs before the members are destroyed, so preferences stop pointing into dir_ while
    // it still exists.
    void TearDown() override { SetGamePreferencesFile({}); }

    // The language has to be set before the load, because the scene picks its path by it. The
    // single step runs the first frame, in which the matching panel is switched on.
    void OpenPolicy(const char* language) {
        engine::Application::OverrideSystemLanguage(language);
        ASSERT_TRUE(Loaded(h_.LoadScene("Policy")));
        h_.Step();
    }
    std::string Scene() { return h_.world().activeSceneName(); }
    // A missing object counts as not shown, so EXPECT_FALSE(Shown(...)) also passes for a name the
    // scene does not contain.
    bool Shown(const char* name) const {
        engine::GameObject* go = h_.FindAny(name);
        return go && go->activeInHierarchy();
    }
    // The scene change waits 1 s from the moment the loading canvas appears.
    void ExpectMainOneSecondAfterLoading() {
        // A failed ASSERT here leaves only this helper; the calling test carries on. The two steps
        // below bracket the wait: 0.9 s is still too early, 1.1 s in total is past it.
        ASSERT_TRUE(h_.StepUntil([&] { return h_.FindAny("CanvasLoading") != nullptr; }, 600)) << "no loading canvas";
        h_.StepSeconds(0.9);
        EXPECT_EQ(Scene(), "Policy") << "left before the 1 s wait";
        h_.StepSeconds(0.2);
        EXPECT_EQ(Scene(), "Main");
    }

    // Declared before h_, so the directory outlives the harness when the fixture is destroyed.
    testsupport::TempDir dir_;
    gametest::GameHarness h_;
};

// ---------------------------------------------------------------- Russian devices

struct RussianCase {
    // Used as the test's name suffix, so it must be unique and hold only letters and digits.
    const char* name;
    int stored;          // the preference before the scene (-1: never written)
    const char* button;  // pressed on the policy panel, or null when it must not show
    // Checked against both the stored preference and VariblesGlobal::AdmobNPA, which must agree.
    int expectStored;
    // GoogleTest finds this by argument lookup and prints the case name in place of raw bytes.
    friend void PrintTo(const RussianCase& c, std::ostream* os) { *os << c.name; }
};

class RussianPolicy : public Consent, public ::testing::WithParamInterface<RussianCase> {};

TEST_P(RussianPolicy, GateOpenAnswerStoredMainOneSecondLater) {
    const RussianCase& c = GetParam();
    // NotAsked is never written, so the first-launch cases run against a preference that is really
    // absent. The write precedes OpenPolicy because the scene reads the answer as it starts.
    if (c.stored != ConsentPreference::NotAsked) ConsentPreference::Write(c.stored);
    OpenPolicy("Russian");

    EXPECT_TRUE(ConsertController::_StateAD) << "the Russian path opens the gate whatever the answer";
    EXPECT_FALSE(Shown("PanelAndroidNotRu"));
    EXPECT_EQ(Shown("PanelAdnroid"), c.button != nullptr);
    if (c.button) {
        // 3 s is well over the 1 s wait, so a scene that moved on without an answer would be
        // caught here.
        h_.StepSeconds(3);
        EXPECT_EQ(Scene(), "Policy") << "the panel waits for an answer";
        ASSERT_TRUE(engine::ClickButton(h_.world(), c.button));
    }
    ExpectMainOneSecondAfterLoading();
    EXPECT_EQ(VariblesGlobal::AdmobNPA, c.expectStored);
    EXPECT_EQ(ConsentPreference::Read(), c.expectStored);
    EXPECT_EQ(engine::consent::ConsentForm::panel(), nullptr) << "no consent library on this path";
}

// FirstLaunchNo, for example, stores nothing, expects PanelAdnroid, presses ButtonNo and then
// expects Declined in both places. The two answered cases have a null button: the panel must stay
// hidden and the old answer must survive.
INSTANTIATE_TEST_SUITE_P(Answers, RussianPolicy,
                         ::testing::Values(RussianCase{"FirstLaunchYes", -1, "ButtonYes", ConsentPreference::Accepted},
                                           RussianCase{"FirstLaunchNo", -1, "ButtonNo", ConsentPreference::Declined},
                                           RussianCase{"AnsweredYesBefore", 0, nullptr, ConsentPreference::Accepted},
                                           RussianCase{"AnsweredNoBefore", 1, nullptr, ConsentPreference::Declined}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tracking-permission panel carries its behaviour by name; on the desktop it
// stays hidden and asks nothing, whichever path the scene takes.
TEST_F(Consent, TrackingPermissionPanelCarriesItsBehaviourAndStaysHidden) {
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        OpenPolicy(language);
        engine::GameObject* panel = h_.FindAny("AppTrackingTransparency");
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->GetComponent<AppTrackingTransparencyExample>(), nullptr);
        // Half a second stays below the 1 s wait, so the Policy scene is still loaded when the
        // panel is checked.
        h_.StepSeconds(0.5);
        EXPECT_FALSE(Shown("AppTrackingTransparency"));
    }
}

// Makes the round trip from Policy to Main and back. The stored answer skips the panel the first
// time; the button wipes it, so the second visit has to ask.
TEST_F(Consent, MenuPolicyButtonResetsTheAnswerSoThePanelAsksAgain) {
    ConsentPreference::Write(ConsentPreference::Accepted);
    OpenPolicy("Russian");
    ExpectMainOneSecondAfterLoading();
    h_.Step();

    VariblesGlobal::MainMenuLoadCols = 1;  // a return visit, where the whole menu shows
    ASSERT_TRUE(Loaded(h_.LoadScene("Main")));
    h_.Step();
    ASSERT_TRUE(Shown("ButtonPolicy")) << "the gate is open, so the menu keeps the button";
    ASSERT_TRUE(engine::ClickButton(h_.world(), "ButtonPolicy"));
    // Both copies of the answer are reset by the click itself, before the delayed scene change.
    EXPECT_EQ(ConsentPreference::Read(), ConsentPreference::NotAsked);
    EXPECT_EQ(VariblesGlobal::AdmobNPA, ConsentPreference::NotAsked);
    h_.StepSeconds(0.9);
    EXPECT_EQ(Scene(), "Main");
    h_.StepSeconds(0.2);
    ASSERT_EQ(Scene(), "Policy");
    // As in OpenPolicy, the freshly loaded scene needs a frame before its panel shows.
    h_.Step();
    EXPECT_TRUE(Shown("PanelAdnroid"));
}

// The test never sets _StateAD, so it relies on the gate being closed at the start.
TEST_F(Consent, PolicyButtonHidesWhileTheGateIsClosed) {
    ASSERT_TRUE(Loaded(h_.LoadSceneJson(R"({"objects": [{"name": "ButtonPolicy", "components": [{"type": "PolicyButton"}]}]})")));
    h_.Step();
    // FindAny also returns inactive objects; the hidden button could not be inspected otherwise.
    EXPECT_FALSE(h_.FindAny("ButtonPolicy")->activeSelf());
}

// ---------------------------------------------------------------- every other device

struct LibraryCase {
    const char* name;
    bool online;
    bool required;
    // Empty means that nobody answers a form, which suits a case where none should appear.
    std::optional<ConsentChoice> answer;
    bool updateFails;
    bool formFails;
    // The gate does not stand for a yes: DoNotConsent opens it too, while a failure or being
    // offline leaves it closed.
    bool expectGate;
    friend void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }
};

class LibraryPolicy : public Consent, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(LibraryPolicy, FlowSetsTheGateThenMainOneSecondLater) {
    const LibraryCase& c = GetParam();
    // Replaces the online state from SetUp, and must come before the scene starts its flow.
    engine::Application::OverrideReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable);
    auto& consent = engine::platform::Simulation::Current().consent;
    consent.required = c.required;
    consent.answer = c.answer;
    consent.updateFails = c.updateFails;
    consent.formFails = c.formFails;
    // Planting a known answer makes a stray write on this path visible in the check further down.
    ConsentPreference::Write(ConsentPreference::Accepted);  // only the Russian path reads it

    OpenPolicy("English");
    EXPECT_TRUE(Shown("PanelAndroidNotRu"));
    EXPECT_FALSE(Shown("PanelAdnroid"));
    ExpectMainOneSecondAfterLoading();
    EXPECT_EQ(ConsertController::_StateAD, c.expectGate);
    EXPECT_EQ(ConsertController::_StateInternet, c.online);
    EXPECT_EQ(ConsentPreference::Read(), ConsentPreference::Accepted) << "the library path leaves the answer alone";
    h_.Step();
    // activeSelf reads the button's own switch, so a menu parent that is still hidden does not
    // affect the result.
    EXPECT_EQ(h_.FindAny("ButtonPolicy")->activeSelf(), c.expectGate) << "the menu's policy button needs the open gate";
}

// Offline, UpdateError and FormError all have Consent as the prepared answer, so their closed gate
// can come only from the missing network or the failure, not from the player's choice.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LibraryPolicy,
    ::testing::Values(LibraryCase{"Offline", false, true, ConsentChoice::Consent, false, false, false},
                      LibraryCase{"NoFormNeeded", true, false, std::nullopt, false, false, true},
                      LibraryCase{"FormConsent", true, true, ConsentChoice::Consent, false, false, true},
                      LibraryCase{"FormDoNotConsent", true, true, ConsentChoice::DoNotConsent, false, false, true},
                      LibraryCase{"UpdateError", true, true, ConsentChoice::Consent, true, false, false},
                      LibraryCase{"FormError", true, true, ConsentChoice::Consent, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Consent, OfflineFlowRecordsUnknownPrivacyOptions) {
    engine::Application::OverrideReachability(NetworkReachability::NotReachable);
    // Starts from a different value, so Unknown at the end proves that the flow wrote it.
    ConsertController::_PrivacyOptionsRequirementStatus = engine::consent::PrivacyOptionsRequirementStatus::Required;
    OpenPolicy("English");
    h_.Step();  // the panel switched on during the first frame starts its controller in the next
    EXPECT_EQ(ConsertController::_PrivacyOptionsRequirementStatus,
              engine::consent::PrivacyOptionsRequirementStatus::Unknown);
}

// The form's Close is a "not now": the player goes on to the menu, no ads.
TEST_F(Consent, ClosedFormGoesOnToTheMenuWithAdsNotAllowed) {
    auto& consent = engine::platform::Simulation::Current().consent;
    consent.required = true;
    consent.answer = ConsentChoice::Dismiss;
    // The form stays up for half a second before it is dismissed. This does not upset the timing
    // check, which counts from the loading canvas.
    consent.answerAfterSeconds = 0.5f;
    OpenPolicy("English");
    ExpectMainOneSecondAfterLoading();
    EXPECT_FALSE(ConsertController::_StateAD);
    EXPECT_EQ(engine::consent::ConsentForm::panel(), nullptr) << "the form is not offered again";
}

// The form is the library's, its words the game's: a German device reads German.
TEST_F(Consent, TheFormSpeaksThePlayersLanguage) {
    engine::platform::Simulation::Current().consent.required = true;
    OpenPolicy("German");
    ASSERT_TRUE(h_.StepUntil([] { return engine::consent::ConsentForm::panel() != nullptr; }, 300));
    // Each path is relative to the form's panel and is joined to its full path below.
    for (const auto& [path, text] : {std::pair{"Title", "Deine Datenschutzoptionen"},
                                     std::pair{"Consent/Label", "Zustimmen"},
                                     std::pair{"DoNotConsent/Label", "Nicht zustimmen"},
                                     std::pair{"Dismiss/Label", "Schließen"}})
        EXPECT_EQ(engine::TextOf(h_.world(), std::string("ConsentStandIn/Cover/Panel/") + path), text) << path;
}

// Kept on disk like the real library keeps it on the device: a second start
// of the game finds the answer and shows no form, until the privacy button resets it.
TEST_F(Consent, AnsweredFormStaysAnsweredAcrossStartsUntilReset) {
    auto& consent = engine::platform::Simulation::Current().consent;
    consent.required = true;
    consent.answer = ConsentChoice::Consent;
    // The file is attached before the scene loads, so the answer given in the flow is written to
    // it.
    engine::consent::ConsentInformation::KeepStateIn(dir_.path() / "consent.txt");
    OpenPolicy("English");
    ExpectMainOneSecondAfterLoading();
    ASSERT_TRUE(ConsertController::_StateAD);

    // A new process: the library's memory is gone, the file is not.
    engine::platform::Simulation::Reset();
    // Clears the first run's open gate; otherwise the last _StateAD check could pass on the old
    // value.
    ConsertController::ResetStatics();
    consent.required = true;
    consent.answer.reset();  // nobody would answer a second form
    engine::consent::ConsentInformation::KeepStateIn(dir_.path() / "consent.txt");
    // Checked before any scene loads, so the permission can come only from the file.
    EXPECT_TRUE(engine::consent::ConsentInformation::CanRequestAds());
    ASSERT_TRUE(Loaded(h_.LoadScene("Policy")));
    // With nobody to answer, a second form would hold the flow up and the loading canvas would not
    // appear in time.
    ExpectMainOneSecondAfterLoading();
    EXPECT_TRUE(ConsertController::_StateAD);

    // The order matters: the library's reset runs while the file is attached, then the memory is
    // dropped and the file read again.
    engine::consent::ConsentInformation::Reset();
    engine::platform::Simulation::Reset();
    engine::consent::ConsentInformation::KeepStateIn(dir_.path() / "consent.txt");
    EXPECT_FALSE(engine::consent::ConsentInformation::CanRequestAds()) << "the reset reached the file";
    // Detaches the library's state from the file before dir_ is destroyed.
    engine::consent::ConsentInformation::KeepStateIn({});
}

// ---------------------------------------------------------------- inside a chapter

class StartCountingAds : public ADSTarnwick {
    // Gives the type the name that the scene JSON below uses.
    OLDHOUSE_TYPE(StartCountingAds)
public:
    int starts = 0;
    // Registered as an operation further down, so a call by name reaches this counter.
    void _StartAds() { ++starts; }
};
OLDHOUSE_REGISTER(StartCountingAds)
OLDHOUSE_OPERATION(StartCountingAds, _StartAds)

TEST_F(Consent, FlowInAChapterStartsTheFacadeAndStaysInTheScene) {
    ASSERT_TRUE(Loaded(h_.LoadSceneJson(R"({"objects": [
        {"name": "Ads", "components": [{"type": "StartCountingAds"}]},
        {"name": "ConsertController", "components": [{"type": "ConsertController"}]}]})",
                                        "game")));
    auto* ads = h_.FindAny("Ads")->GetComponent<StartCountingAds>();
    // Set by hand before the first step, so the flow finds this facade when it finishes.
    ADSTarnwick::instance = ads;
    // The controller's object disappears once the flow is over, which serves as the end signal.
    ASSERT_TRUE(h_.StepUntil([&] { return h_.FindAny("ConsertController") == nullptr; }, 300));
    ADSTarnwick::instance = nullptr;
    EXPECT_EQ(ads->starts, 1);
    EXPECT_TRUE(ConsertController::_StateAD);
    // 1.5 s is longer than the 1 s wait, so a wrongly scheduled scene change would have happened
    // by now.
    h_.StepSeconds(1.5);
    EXPECT_EQ(Scene(), "game");
    EXPECT_EQ(h_.FindAny("CanvasLoading"), nullptr);
}

}  // namespace
}  // namespace game
