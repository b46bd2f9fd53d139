// The simulated consent library: whether the form is needed, the answers the
// panel takes (by the configured player or by a mouse click), errors, and reset.
#include "engine/platform/ConsentForm.h"

#include "engine/platform/StandIn.h"
#include "engine/ui/UiActions.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::consent;
using engine::platform::ConsentChoice;
using platformtest::PlatformFixture;

namespace {

// Runs the simulated consent flow from the update request through the form to the stored answer,
// and checks what the game may do afterwards. A test configures sim().consent, calls Update to
// learn whether consent is required, then opens the form, which is answered by the configured
// choice or by a click. Results are read back from ConsentInformation, whose state is static and
// outlives a single call, so tests with several cases reset the simulation between them. Both
// helpers turn a callback into an optional: empty means no answer yet, false means success and
// true means an error.
class ConsentFormTest : public PlatformFixture {
protected:
    // Runs an update and returns whether it answered with an error.
    std::optional<bool> Update(ConsentRequestParameters params = {}) {
        std::optional<bool> failed;
        ConsentInformation::Update(world(), params, [&](std::optional<FormError> e) { failed = e.has_value(); });
        // This tests whether the optional is empty, not the value in it: a callback that had
        // already reported success would fail here too.
        EXPECT_FALSE(failed) << "never from inside the call";
        h.StepUntil([&] { return failed.has_value(); }, 100);
        return failed;
    }
    // Needs a configured answer whenever a form is due, since nothing here clicks the panel. If
    // the frames run out the result is empty, which equals neither true nor false, so a comparison
    // by the caller fails instead of passing by chance.
    std::optional<bool> ShowForm(int maxFrames = 300) {
        std::optional<bool> failed;
        ConsentForm::LoadAndShowConsentFormIfRequired(world(), [&](std::optional<FormError> e) { failed = e.has_value(); });
        h.StepUntil([&] { return failed.has_value(); }, maxFrames);
        return failed;
    }
};

TEST_F(ConsentFormTest, UpdateLearnsWhetherConsentIsRequired) {
    struct Case {
        const char* name;
        // The debug geography outranks this flag: with required false, EEA still gives Required,
        // and with required true, NotEEA gives NotRequired. A failed request leaves the status
        // Unknown, and ads stay blocked even though required is false.
        bool required;
        bool fails;
        DebugGeography geography;
        bool error;
        bool canRequestAds;
        PrivacyOptionsRequirementStatus privacy;
    } cases[] = {
        {"outside the region", false, false, DebugGeography::Disabled, false, true, PrivacyOptionsRequirementStatus::NotRequired},
        {"inside the region", true, false, DebugGeography::Disabled, false, false, PrivacyOptionsRequirementStatus::Required},
        {"forced into the region", false, false, DebugGeography::EEA, false, false, PrivacyOptionsRequirementStatus::Required},
        {"forced out of it", true, false, DebugGeography::NotEEA, false, true, PrivacyOptionsRequirementStatus::NotRequired},
        {"the request fails", false, true, DebugGeography::Disabled, true, false, PrivacyOptionsRequirementStatus::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must start without the consent state of the one before, so the reset comes
        // first and the settings are written after it.
        platform::Simulation::Reset();
        sim().consent.required = c.required;
        sim().consent.updateFails = c.fails;
        ConsentRequestParameters params;
        // Debug settings are attached just for the forced cases; the others go through with
        // default parameters, so the simulated region decides.
        if (c.geography != DebugGeography::Disabled) params.debugSettings = ConsentDebugSettings{c.geography, {"HASH"}};
        EXPECT_EQ(Update(params), c.error);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(ConsentInformation::privacyOptionsRequirementStatus(), c.privacy);
    }
}

TEST_F(ConsentFormTest, TheFormTakesThePlayersAnswer) {
    struct Case {
        const char* name;
        ConsentChoice answer;
        // Refusing still allows ads, just not personalised ones. Closing the panel without a
        // choice stores no permission, so ads remain blocked.
        bool canRequestAds;
        bool personalised;
    } cases[] = {
        {"consent", ConsentChoice::Consent, true, true},
        {"do not consent", ConsentChoice::DoNotConsent, true, false},
        {"closed without a choice", ConsentChoice::Dismiss, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Simulation::Reset();
        sim().consent.required = true;
        sim().consent.answer = c.answer;
        sim().consent.answerAfterSeconds = 0.5f;
        ASSERT_EQ(Update(), false);
        // The form is opened directly instead of through ShowForm, because the panel has to be
        // inspected while it is still up. The half second before the configured answer leaves
        // frames for that.
        std::optional<bool> failed;
        ConsentForm::LoadAndShowConsentFormIfRequired(world(), [&](auto e) { failed = e.has_value(); });
        ASSERT_TRUE(h.StepUntil([&] { return ConsentForm::panel() != nullptr; }, 100));
        EXPECT_NE(h.Find("ConsentStandIn/Cover/Panel/Consent"), nullptr);
        ASSERT_TRUE(h.StepUntil([&] { return failed.has_value(); }, 100));
        // Dismissing the panel counts as a normal end of the form, not as an error.
        EXPECT_FALSE(*failed);
        // The panel pointer is already null once the answer is in, whereas the scene object is
        // looked up one frame later, after its removal has gone through.
        EXPECT_EQ(ConsentForm::panel(), nullptr);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(ConsentInformation::personalisedAds(), c.personalised);
        h.Step(1);
        EXPECT_EQ(h.Find("ConsentStandIn"), nullptr);
    }
}

TEST_F(ConsentFormTest, ThePanelAnswersAMouseClick) {
    sim().consent.required = true;
    ASSERT_EQ(Update(), false);
    std::optional<bool> failed;
    ConsentForm::LoadAndShowConsentFormIfRequired(world(), [&](auto e) { failed = e.has_value(); });
    ASSERT_TRUE(h.StepUntil([&] { return ConsentForm::panel() != nullptr; }, 100));
    // No answer is configured here, so 120 frames must pass with the callback still silent; only
    // then is the click known to be the cause of the answer.
    h.Step(120);
    EXPECT_FALSE(failed) << "without a configured answer the panel waits for the player";
    Click("ConsentStandIn/Cover/Panel/DoNotConsent");
    h.Step(1);
    // Comparing with false demands both that the callback has run and that it carried no error; an
    // empty optional would fail.
    EXPECT_EQ(failed, false);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    EXPECT_FALSE(ConsentInformation::personalisedAds());
}

// The words are the game's to give; what it leaves empty stays English.
TEST_F(ConsentFormTest, ThePanelShowsTheWordsItIsGiven) {
    platform::SetStandInTexts([] {
        platform::StandInTexts texts;
        texts.consentTitle = "Deine Datenschutzoptionen";
        texts.consent = "Zustimmen";
        // Clearing the message checks the fallback for an empty text, while the Dismiss label,
        // never touched here, checks that an unset one keeps its default.
        texts.consentMessage.clear();
        return texts;
    });
    sim().consent.required = true;
    ASSERT_EQ(Update(), false);
    // No callback is passed, as this test looks at the labels and leaves the form unanswered.
    ConsentForm::LoadAndShowConsentFormIfRequired(world(), nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return ConsentForm::panel() != nullptr; }, 100));
    // The text source is global, so it is removed before the checks to keep it from later tests.
    // The open panel must keep the words it was built with.
    platform::SetStandInTexts(nullptr);
    EXPECT_EQ(TextOf(world(), "ConsentStandIn/Cover/Panel/Title"), "Deine Datenschutzoptionen");
    EXPECT_EQ(TextOf(world(), "ConsentStandIn/Cover/Panel/Consent/Label"), "Zustimmen");
    EXPECT_EQ(TextOf(world(), "ConsentStandIn/Cover/Panel/Message"), platform::StandInTexts{}.consentMessage);
    EXPECT_EQ(TextOf(world(), "ConsentStandIn/Cover/Panel/Dismiss/Label"), "Close");
}

TEST_F(ConsentFormTest, NoFormWhenNotRequiredAndAnErrorWhenTheFormFails) {
    ASSERT_EQ(Update(), false);
    // When no consent is needed the call still answers, without an error and without ever leaving
    // a panel behind.
    EXPECT_EQ(ShowForm(), false);
    EXPECT_EQ(ConsentForm::panel(), nullptr);

    platform::Simulation::Reset();
    sim().consent.required = true;
    sim().consent.formFails = true;
    ASSERT_EQ(Update(), false);
    // True means that the callback carried an error. A form that could not be shown gives no
    // consent, so ads stay blocked.
    EXPECT_EQ(ShowForm(), true);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
}

TEST_F(ConsentFormTest, AGivenAnswerIsKeptUntilReset) {
    sim().consent.required = true;
    sim().consent.answer = ConsentChoice::Consent;
    ASSERT_EQ(Update(), false);
    ASSERT_EQ(ShowForm(), false);
    // The second update runs with required still true, so it would fall back to Required if it
    // overwrote the stored answer.
    ASSERT_EQ(Update(), false);
    EXPECT_TRUE(ConsentInformation::CanRequestAds()) << "a later update keeps the stored answer";
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);

    // This clears the stored consent but not the simulation's settings. The status is therefore
    // Unknown until the next update, which finds required still true and reports Required; the
    // configured answer has no effect until a form is shown.
    ConsentInformation::Reset();
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    ASSERT_EQ(Update(), false);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

}  // namespace
