// The main menu's language and achievements panels, and the radio that earns
// an achievement in the house.
#include "FrontendStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Operations.h"
#include "engine/ui/UiActions.h"
#include "game/frontend/ChangeLanguage.h"
#include "game/frontend/PanelAchievements.h"
#include "game/frontend/RadioAchiv.h"
#include "game/text/LangFiles.h"
#include "game/text/VariblesGlobalText.h"
#include "game/core/ProcessState.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace game {
namespace {

// ---------------------------------------------------------------- language

struct LanguageCase {
    const char* button;
    // Serves as the label of a failing case; the test itself goes through the button.
    const char* handler;
    // The exact name the game must store. It can differ from the button's spelling: ButtonChines
    // stores "Chinese" and ButtonKoreiskii stores "Korean".
    const char* stored;
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.handler; }
};

// Opens the language panel in a scene called "main", the same name the panel loads. The scene name
// therefore cannot show a reload, but the MenuStandIn object can, because it exists in the
// mirrored main scene and not in this one.
class LanguagePanel : public frontrig::Stage, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        Stage::SetUp();
        // Both flags start out true, so finding them false after a click proves that the click
        // cleared them.
        VariblesGlobalText::_InitializationVariblesGlobal = true;
        VariblesGlobalTextConst::_InitializationVariblesGlobal = true;
        Load(R"({"template": "UI/PanelLanguage"})", "main");
    }
};

// The stored name and the flags are checked before any frame runs, so they come from the click
// itself. The step then lets the scene load go through.
TEST_P(LanguagePanel, ItsButtonStoresTheNameForgetsTheFillAndReloadsTheMenu) {
    ASSERT_TRUE(engine::ClickButton(world(), GetParam().button));
    EXPECT_EQ(VariblesGlobal::SelectLanguage, GetParam().stored);
    EXPECT_FALSE(VariblesGlobalText::_InitializationVariblesGlobal);
    EXPECT_FALSE(VariblesGlobalTextConst::_InitializationVariblesGlobal);
    h_->Step();
    EXPECT_NE(h_->Find("MenuStandIn"), nullptr) << "the menu scene was loaded again";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, LanguagePanel,
    ::testing::Values(LanguageCase{"ButtonEnglish", "aEnglish", "English"},
                      LanguageCase{"ButtonRussian", "aRussian", "Russian"},
                      LanguageCase{"ButtonGerman", "aGerman", "German"},
                      LanguageCase{"ButtonTurkish", "aTurkish", "Turkish"},
                      LanguageCase{"ButtonSpanish", "aSpanish", "Spanish"},
                      LanguageCase{"ButtonJapanese", "aJapanese", "Japanese"},
                      LanguageCase{"ButtonPortuguese", "aPortuguese", "Portuguese"},
                      LanguageCase{"ButtonChines", "aChines", "Chinese"},
                      LanguageCase{"ButtonArabskii", "aArabskii", "Arabic"},
                      LanguageCase{"ButtonKoreiskii", "aKoreiskii", "Korean"},
                      LanguageCase{"ButtonSlovak", "aSlovak", "Slovak"}));

using LanguageSwitch = LanguagePanel;

// Uses the parameterised fixture under a second name for plain tests, so GetParam must not be
// called here: there is no parameter to return.
TEST_F(LanguageSwitch, TheNextFillIsInTheChosenLanguage) {
    VariblesGlobal::SelectLanguage = "English";
    // SetUp left the flag true, so it is cleared by hand for the first fill. The fill after the
    // switch has no such line and depends on aGerman having cleared it.
    VariblesGlobalText::_InitializationVariblesGlobal = false;
    VariblesGlobalText::_Initialization();
    ASSERT_EQ(VariblesGlobalText::Text24, "Sensitivity");

    auto* panel = h_->Find("PanelLanguage")->GetComponent<ChangeLanguage>();
    ASSERT_TRUE(engine::CallOperation(*panel, "aGerman"));
    h_->Step();
    VariblesGlobalText::_Initialization();
    VariblesGlobalTextConst::_Initialization();

    std::vector<std::string> problems;
    // The expected text is read from the German file instead of being written out here, so a
    // reworded translation does not break the test. The check against "Sensitivity" below covers
    // the case where the file and the table both still held the English word.
    const auto german = LangFiles::ReadBase(LangFiles::PathOf(VariblesGlobalText::Folder, "German"), problems);
    ASSERT_TRUE(german);
    EXPECT_EQ(VariblesGlobalText::Text24, german->named.at("Text24"));
    EXPECT_NE(VariblesGlobalText::Text24, "Sensitivity");
    EXPECT_EQ(VariblesGlobalText::SelectLanguage, "German");
    EXPECT_EQ(VariblesGlobalTextConst::SelectLanguage, "German");
}

// Back changes no language, yet it clears the fill flag and loads the menu again just as a
// language button does.
TEST_F(LanguageSwitch, BackRefillsInTheLanguageAlreadyChosen) {
    VariblesGlobal::SelectLanguage = "Russian";
    ASSERT_TRUE(engine::ClickButton(world(), "ButtonBack"));
    EXPECT_EQ(VariblesGlobal::SelectLanguage, "Russian");
    EXPECT_FALSE(VariblesGlobalText::_InitializationVariblesGlobal);
    h_->Step();
    EXPECT_NE(h_->Find("MenuStandIn"), nullptr);
}

// ---------------------------------------------------------------- achievements

int* Flag(int n) {
    // Takes n from 1 to 8 and does no range check: Flag(4) reads index 3 and returns the address
    // of Achievement4. The array is local, but the pointers in it lead to globals and stay valid
    // after the return.
    int* flags[] = {&VariblesGlobal::Achievement1, &VariblesGlobal::Achievement2, &VariblesGlobal::Achievement3,
                    &VariblesGlobal::Achievement4, &VariblesGlobal::Achievement5, &VariblesGlobal::Achievement6,
                    &VariblesGlobal::Achievement7, &VariblesGlobal::Achievement8};
    return flags[n - 1];
}

class AchievementsPanel : public frontrig::Stage {
protected:
    // The flags are set before the scene loads, so the panel finds them in place when it starts.
    // Flags not in the set are left as they were, not cleared.
    void Open(const std::set<int>& earned) {
        for (int n : earned) *Flag(n) = 1;
        Load(R"({"template": "UI/PanelAchievements"})", "main");
    }
    // Tests whether the tick object exists, not whether it is visible, so a tick on the hidden
    // page counts too. An unearned tick must therefore be gone from the scene; hiding it would not
    // be enough.
    bool Ticked(int n) const { return h_->FindAny("Acheck" + std::to_string(n)) != nullptr; }
    bool PageShown(const char* page) const {
        const engine::GameObject* go = h_->FindAny(page);
        // Looks at the parents as well, so a page inside a closed panel counts as not shown. A
        // missing page gives false too.
        return go && go->activeInHierarchy();
    }
    PanelAchievements& panel() const { return *h_->FindAny("PanelAchievements")->GetComponent<PanelAchievements>(); }
};

TEST_F(AchievementsPanel, TicksOnlyWhatWasEarned) {
    const std::set<int> cases[] = {{}, {1, 5}, {4}, {1, 2, 3, 4, 5, 6, 7, 8}};
    for (const std::set<int>& earned : cases) {
        // The flags are process-wide and Open does not clear any. Without the reset the ticks for
        // 1 and 5 from the second case would still be there in the third, which expects 4 alone.
        ResetProcessState();
        Open(earned);
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(Ticked(n), earned.contains(n)) << "Acheck" << n;
    }
}

TEST_F(AchievementsPanel, ShowsTheTableTextsOnTheirRows) {
    VariblesGlobalText::Text58 = "car";
    VariblesGlobalText::Text59 = "boat";
    VariblesGlobalText::Text60 = "bridge";
    VariblesGlobalText::Text72 = "gate";
    Open({});
    EXPECT_EQ(engine::TextOf(world(), "TextAchive1"), "car");
    EXPECT_EQ(engine::TextOf(world(), "TextAchive2"), "bridge");  // the bridge comes before the boat
    EXPECT_EQ(engine::TextOf(world(), "TextAchive3"), "boat");
    // Turning the page comes before reading row 8, and no frame runs in between, so the text must
    // have been filled in at the start or by the page switch.
    panel().ClickPage2Y();
    EXPECT_EQ(engine::TextOf(world(), "TextAchive8"), "gate") << "set while its page was hidden";
}

TEST_F(AchievementsPanel, OpensOnPageOneAndItsButtonsSwitchPages) {
    // Achievement 8 has its tick on page two, which is hidden at the start, so this also covers
    // ticks on a page that is not on show.
    Open({8});
    EXPECT_TRUE(PageShown("Apage1"));
    EXPECT_FALSE(PageShown("Apage2"));
    ASSERT_TRUE(engine::ClickButton(world(), "ButtonPage2"));
    EXPECT_FALSE(PageShown("Apage1"));
    EXPECT_TRUE(PageShown("Apage2"));
    EXPECT_TRUE(Ticked(8)) << "the tick on the hidden page survived the start";
    ASSERT_TRUE(engine::ClickButton(world(), "ButtonPage1"));
    EXPECT_TRUE(PageShown("Apage1"));
    EXPECT_FALSE(PageShown("Apage2"));
}

TEST_F(AchievementsPanel, CloseHidesItAndItReopensOnPageOne) {
    Open({});
    // Leaves page one before closing; otherwise the panel would reopen on page one even if nothing
    // had set it back.
    panel().ClickPage2Y();
    ASSERT_TRUE(engine::ClickButton(world(), "ButtonClose"));
    EXPECT_FALSE(h_->FindAny("PanelAchievements")->activeSelf());
    h_->FindAny("PanelAchievements")->SetActive(true);
    h_->Step();
    EXPECT_TRUE(PageShown("Apage1"));
    EXPECT_FALSE(PageShown("Apage2"));
}

// ---------------------------------------------------------------- the radio

class Radio : public frontrig::Stage {
protected:
    // Player and radio share the same y and z, so the argument is the exact distance between them.
    // The radio's AudioSource is loaded at volume 1, which means a silent start has to come from
    // RadioAchiv.
    void Place(float playerDistance) {
        Load(R"({"name": "FPSController", "tag": "Player", "position": [)" + std::to_string(playerDistance) +
             R"(, 1, 0]},
                {"name": "Radio", "position": [0, 1, 0], "colliders": [{"shape": "box", "size": [0.4, 0.3, 0.2]}],
                 "components": [{"type": "AudioSource", "volume": 1, "loop": true}, {"type": "RadioAchiv"}]})");
    }
    RadioAchiv& radio() const { return *h_->Find("Radio")->GetComponent<RadioAchiv>(); }
    float volume() const { return h_->Find("Radio")->GetComponent<engine::AudioSource>()->volume; }
    // A short press: three frames of 1/60 s, about 0.05 s, lie between down and up. The last step
    // gives the radio a frame to react after the release.
    void Tap() {
        radio().OnPointerDown();
        h_->Step(3);
        radio().OnPointerUp();
        h_->Step();
    }
};

TEST_F(Radio, StartsSilentAndSwitchesOnAndOffEarningOnce) {
    Place(2.f);
    EXPECT_EQ(volume(), 0.f);
    // Four taps switch the radio on twice, yet the sound object may be created once, so the second
    // switch-on must not earn again.
    const float expected[] = {1.f, 0.f, 1.f, 0.f};
    for (float v : expected) {
        Tap();
        EXPECT_EQ(volume(), v);
    }
    EXPECT_EQ(VariblesGlobal::Achievement4, 1);
    EXPECT_EQ(h_->CreatedCount("Sound/SoundComplete"), 1u);
}

// Four units away is out of reach and the two units of the test above are within it. The tap must
// then leave the volume, the flag and the sound count all at 0.
TEST_F(Radio, OutOfReachNothingHappens) {
    Place(4.f);
    Tap();
    EXPECT_EQ(volume(), 0.f);
    EXPECT_EQ(VariblesGlobal::Achievement4, 0);
    EXPECT_EQ(h_->CreatedCount("Sound/SoundComplete"), 0u);
}

}  // namespace
}  // namespace game
