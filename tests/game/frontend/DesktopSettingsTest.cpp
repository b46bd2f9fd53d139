// The desktop settings: their file (round trip, damage read as defaults and
// written again), rebinding with clashes refused, the panel's rows taking effect
// and being saved, and captions for the grandmother's steps.
#include "FrontendStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "engine/app/Application.h"
#include "game/frontend/Captions.h"
#include "game/frontend/DesktopSettings.h"
#include "game/frontend/DesktopSettingsPanel.h"
#include "game/frontend/FpsReadout.h"
#include "game/frontend/PlayerSettings.h"
#include "game/frontend/SettingsRows.h"
#include "game/items/HudButtons.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/enemies/GrandmaStage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace game {
namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text is on disk before the next call reads it. It does not create missing directories.
void WriteAll(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// A settings object with recognisable values for the round trip and the start-up test. A field
// added to DesktopSettings should get a value here that differs from its default; otherwise losing
// it on the way through the file would go unnoticed.
DesktopSettings Changed() {
    DesktopSettings s;
    s.sensitivity = 1.35f;
    s.invertY = true;
    s.fieldOfView = 90;
    s.masterVolume = 40;
    // Zero is a real volume and must survive the file as such, not turn into "not set".
    s.musicVolume = 0;
    s.effectsVolume = 70;
    s.brightness = 1.4f;
    s.fullscreen = true;
    s.vsync = false;
    s.frameRateCap = 144;
    s.renderScale = 75;
    s.captions = true;
    s.showFps = true;
    // Only rebound actions are listed; the others keep their built-in keys. Both keys here must be
    // free of other actions, or the file would be read as damaged.
    s.keys = {{"Forward", engine::Key::Up}, {"Crouch", engine::Key::LeftControl}};
    return s;
}

// ---------------------------------------------------------------- the file

TEST(SettingsFile, RoundTripsEveryFieldThroughTheDisk) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "oldhouse" / "settings";  // the directory is made on the way
    ASSERT_TRUE(settingsfile::Save(Changed(), file));
    const settingsfile::Loaded loaded = settingsfile::Load(file);
    EXPECT_TRUE(loaded.existed);
    EXPECT_FALSE(loaded.corrupt);
    // Compares whole objects, so it covers just the fields that the equality of DesktopSettings
    // looks at.
    EXPECT_EQ(loaded.settings, Changed());
    EXPECT_EQ(settingsfile::Load(dir.path() / "none").existed, false) << "a first start has no file";
}

struct CorruptCase {
    const char* name;
    const char* text;
    const char* says;  // a piece of the one warning
};

class CorruptSettings : public ::testing::TestWithParam<CorruptCase> {};

// One bad line costs the whole file: in TwoActionsOneKey the line for Crouch would be fine alone,
// yet it is dropped with the rest and everything falls back to defaults.
TEST_P(CorruptSettings, ReadAsDefaultsWithOneWarningAndWrittenAgainWhole) {
    const CorruptCase& c = GetParam();
    testsupport::TempDir dir;
    const auto file = dir.path() / "settings";
    WriteAll(file, c.text);
    // Installed just before the load, so that the count below holds the warnings of this load
    // alone.
    testsupport::LogCapture log;
    const settingsfile::Loaded loaded = settingsfile::Load(file);
    EXPECT_TRUE(loaded.corrupt);
    EXPECT_EQ(loaded.settings, DesktopSettings{});
    // An ASSERT, because the lines after it index the first warning and would read past the end of
    // an empty list.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(c.says), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[0].find(file.string()), std::string::npos) << "the warning names the file";
    EXPECT_EQ(ReadAll(file), settingsfile::Encode(DesktopSettings{})) << "rewritten whole";
}

// "\x7f" is a literal of its own because a hex escape takes in every hex digit after it, and the E
// of ELF is one. KeyOfADefault names only Crouch, yet clashes: W belongs to Forward unless the
// file moves it, so clashes are judged with the defaults included.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSettings,
    ::testing::Values(CorruptCase{"Empty", "", "header"},
                      CorruptCase{"NoHeader", "fieldOfView=70\n", "header"},
                      CorruptCase{"Binary", "\x7f" "ELF\x01\x02\x03", "header"},
                      CorruptCase{"NotANumber", "# oldhouse settings v1\nfieldOfView=wide\n", "line 2: fieldOfView"},
                      CorruptCase{"OutOfRange", "# oldhouse settings v1\nmasterVolume=250\n", "masterVolume"},
                      CorruptCase{"UnknownSetting", "# oldhouse settings v1\ngamma=2\n", "unknown setting"},
                      CorruptCase{"NoEquals", "# oldhouse settings v1\ncaptions\n", "name=value"},
                      CorruptCase{"BadKey", "# oldhouse settings v1\nkey.Crouch=Banana\n", "key name"},
                      CorruptCase{"ReservedKey", "# oldhouse settings v1\nkey.Crouch=Escape\n", "key name"},
                      CorruptCase{"TwoActionsOneKey", "# oldhouse settings v1\nkey.Crouch=V\nkey.Drop=V\n", "both on V"},
                      CorruptCase{"KeyOfADefault", "# oldhouse settings v1\nkey.Crouch=W\n", "both on W"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, SwappedKeysAreNoClash) {
    // Taken line by line, Forward would land on S while Back still had it. The clash check must
    // therefore look at the finished set of keys, where the two have merely changed places.
    const auto decoded = settingsfile::Decode("# oldhouse settings v1\nkey.Forward=S\nkey.Back=W\n");
    ASSERT_TRUE(decoded);
    engine::ActionMap actions;
    // Applying has to manage the swap as well: rebinding one action after the other through Rebind
    // would be refused as a conflict at the first step.
    ApplyKeys(*decoded, actions);
    EXPECT_EQ(actions.KeyOf("Forward"), engine::Key::S);
    EXPECT_EQ(actions.KeyOf("Back"), engine::Key::W);
}

// What a start finds in the file reaches the process and every world set up after.
TEST(SavedSettings, ReachTheProcessAndEachWorldAtItsSetUp) {
    testsupport::TempDir dir;
    ASSERT_TRUE(settingsfile::Save(Changed(), dir.path() / "settings"));
    // Process-wide values, such as the sensitivity and the frame cap, are in place right after
    // this call, before any world exists.
    playersettings::Open(dir.path() / "settings");
    EXPECT_FALSE(playersettings::FirstStart());
    EXPECT_FLOAT_EQ(VariblesGlobal::Sensitivity, 1.35f);
    // The saved vsync = false arrives as a count of 0; after Reset() below it is 1 again.
    EXPECT_EQ(engine::Application::vSyncCount, 0);
    EXPECT_EQ(engine::Application::targetFrameRate, 144);
    EXPECT_TRUE(engine::Application::fullscreen);

    // Built after Open() on purpose: a world picks up the saved settings while it is being set up.
    gametest::GameHarness h;
    engine::World& world = h.world();
    // The file keeps volumes in percent and the mixer takes a fraction: 40 becomes 0.4.
    EXPECT_FLOAT_EQ(world.system<engine::Mixer>()->masterVolume, 0.4f);
    EXPECT_FLOAT_EQ(world.system<engine::Mixer>()->musicVolume, 0.f);
    EXPECT_FLOAT_EQ(world.system<engine::RenderSettings>()->brightness, 1.4f);
    EXPECT_EQ(world.system<engine::Input>()->actions().KeyOf("Forward"), engine::Key::Up);
    EXPECT_NE(world.FindObjectOfType<fpsreadout::FpsCounter>(), nullptr) << "the frame-rate readout is on";
    EXPECT_NE(world.FindObjectOfType<captions::CaptionLines>(), nullptr) << "captions are on";
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": []})")));
    EXPECT_FLOAT_EQ(world.system<engine::RenderSettings>()->brightness, 1.4f) << "a scene load keeps the player's brightness";

    // These values live in statics, so they would carry over into whatever runs next in the
    // process.
    playersettings::Reset();
    EXPECT_EQ(engine::Application::vSyncCount, 1);
    EXPECT_FALSE(engine::Application::fullscreen);
}

TEST(SavedSettings, AMissingFileIsAFirstStartAndNothingIsWrittenUntilAnswered) {
    testsupport::TempDir dir;
    playersettings::Open(dir.path() / "settings");
    EXPECT_TRUE(playersettings::FirstStart());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings"));
    // This answer ends the first start and writes the file, even though every value is still the
    // default. From then on the file's existence tells later starts that the question was
    // answered.
    playersettings::MarkCalibrated();
    EXPECT_FALSE(playersettings::FirstStart());
    EXPECT_EQ(ReadAll(dir.path() / "settings"), settingsfile::Encode(DesktopSettings{}));
}

// ---------------------------------------------------------------- the brightness screen

struct BrightnessCase {
    const char* name;
    const char* device;
    // Such a file holds plain defaults: that it exists is what counts, not what is in it.
    bool fileBefore;
    bool shown;
};

class BrightnessScreen : public ::testing::TestWithParam<BrightnessCase> {};

TEST_P(BrightnessScreen, ShowsOnADesktopsFirstStartOnly) {
    const BrightnessCase& c = GetParam();
    testsupport::TempDir dir;
    if (c.fileBefore) {
        ASSERT_TRUE(settingsfile::Save(DesktopSettings{}, dir.path() / "settings"));
    }
    // The settings and the device have to be known before the Main scene loads, as that is when
    // the screen does or does not appear.
    playersettings::Open(dir.path() / "settings");
    VariblesGlobal::_Device = c.device;
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadScene("Main")));
    h.Step(2);
    EXPECT_EQ(h.FindAny("PanelBrightness") != nullptr, c.shown);
    if (!c.shown) return;
    // The path is taken while the panel exists and reused for its buttons and its value text.
    const std::string root = h.FindAny("PanelBrightness")->Path();
    ASSERT_TRUE(engine::ClickButton(h.world(), root + "/ButtonBrightnessPlus"));
    // One press gives 1.1, checked in three places: the text here, the world's render settings
    // next, and the file after Continue.
    EXPECT_EQ(engine::TextOf(h.world(), root + "/TextBrightnessValue"), "1.1");
    EXPECT_FLOAT_EQ(h.world().system<engine::RenderSettings>()->brightness, 1.1f) << "the world shows it at once";
    ASSERT_TRUE(engine::ClickButton(h.world(), root + "/ButtonBrightnessContinue"));
    // The panel is looked for one frame after the click, when its removal has gone through.
    h.Step();
    EXPECT_EQ(h.FindAny("PanelBrightness"), nullptr);
    EXPECT_FLOAT_EQ(settingsfile::Load(dir.path() / "settings").settings.brightness, 1.1f);
    // A second visit to the menu in the same process, with the file now written, must not ask
    // again.
    ASSERT_TRUE(Loaded(h.LoadScene("Main")));
    h.Step(2);
    EXPECT_EQ(h.FindAny("PanelBrightness"), nullptr) << "asked once";
}

INSTANTIATE_TEST_SUITE_P(Cases, BrightnessScreen,
                         ::testing::Values(BrightnessCase{"FirstStart", "desktop", false, true},
                                           BrightnessCase{"LaterStart", "desktop", true, false},
                                           BrightnessCase{"Phone", "mobile", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the panel

class DesktopPanel : public frontrig::Stage {
protected:
    void SetUp() override {
        // The order matters: the settings file and the device come first, then the HUD, and only
        // then its setup button, which opens the panel the tests work on. Each test gets a
        // directory of its own, so no saved file is there at the start.
        playersettings::Open(dir_.path() / "settings");
        VariblesGlobal::_Device = "desktop";
        Load(R"({"template": "UI/HUD"})");
        h_->Find("IcoSetup")->GetComponent<IcoSetup>()->ShowSetup();
        h_->Step(2);
        ASSERT_NE(panel(), nullptr);
    }
    // Looked up afresh on each call, and null while no panel is open, so no stale pointer is kept
    // between frames.
    DesktopSettingsPanel* panel() {
        engine::GameObject* go = h_->Find("Canvas/PanelSetup");
        return go ? go->GetComponent<DesktopSettingsPanel>() : nullptr;
    }
    engine::Input& input() { return *world().system<engine::Input>(); }
    // By the object's own name, or "<row>/<part>" below a row.
    std::string PathOf(const std::string& name) {
        // For "RowmasterVolume/Less" the slash is at 15: the row is found by its own name wherever
        // it hangs, and "/Less" is added to its full path. Without a slash, substr takes the whole
        // name.
        const auto slash = name.find('/');
        engine::GameObject* go = h_->FindAny(name.substr(0, slash));
        // An unknown name comes back unchanged, so the click or text lookup that follows fails on
        // a name the reader recognises.
        if (!go) return name;
        return slash == std::string::npos ? go->Path() : go->Path() + name.substr(slash);
    }
    void Click(const std::string& button) {
        // A failure leaves Click only, and the test goes on, so the first message in the log is
        // the one to trust.
        ASSERT_TRUE(engine::ClickButton(world(), PathOf(button))) << button;
        h_->Step();
    }
    void Press(engine::Key key) {
        // One frame down and one frame up: the panel sees a fresh press, and the key is not still
        // held when the next one comes.
        input().PostKey(key, true);
        h_->Step();
        input().PostKey(key, false);
        h_->Step();
    }
    std::string Shown(const std::string& name) { return engine::TextOf(world(), PathOf(name)); }
    // Reads the file again from disk on each call, so it shows what a later start would find and
    // not what the panel holds in memory.
    settingsfile::Loaded Saved() { return settingsfile::Load(dir_.path() / "settings"); }

    testsupport::TempDir dir_;
};

TEST_F(DesktopPanel, RowsTakeEffectAtOnceAndAreSaved) {
    Click("TabAudio");
    Click("RowmasterVolume/Less");
    Click("RowmasterVolume/Less");
    // Two presses bring the volume down to 80%, which the mixer receives as 80 / 100 = 0.8.
    EXPECT_EQ(Shown("RowmasterVolume/Value"), "80%");
    EXPECT_FLOAT_EQ(world().system<engine::Mixer>()->masterVolume, 0.8f);
    Click("TabVideo");
    Click("Rowbrightness/More");
    EXPECT_FLOAT_EQ(world().system<engine::RenderSettings>()->brightness, 1.1f);
    Click("TabGame");
    Click("ButtonSensPlus");
    Click("RowinvertY/More");
    // No save button is pressed before this: every change must have reached the file by itself,
    // whichever page it was made on.
    const DesktopSettings saved = Saved().settings;
    EXPECT_EQ(saved.masterVolume, 80);
    EXPECT_FLOAT_EQ(saved.brightness, 1.1f);
    EXPECT_FLOAT_EQ(saved.sensitivity, 0.75f) << "the shared sensitivity row is kept too";
    EXPECT_TRUE(saved.invertY);
}

TEST_F(DesktopPanel, OnlyOnePageShowsAtATime) {
    for (const char* tab : {"Game", "Video", "Audio", "Controls"}) {
        Click(std::string("Tab") + tab);
        // Pages are switched on and off, not created and destroyed, so all four can be found at
        // any time. Each tab is checked against all four pages, 16 checks in all.
        for (const char* page : {"Game", "Video", "Audio", "Controls"})
            EXPECT_EQ(h_->FindAny(std::string("Page") + page)->activeSelf(), std::string(tab) == page) << tab;
    }
}

TEST_F(DesktopPanel, AKeyAnotherActionHasIsRefusedAndAFreeOneIsBound) {
    Click("TabControls");
    Click("KeyCrouch/Value");
    // Without this state the next key would be ordinary input, and an unchanged binding would
    // prove nothing.
    ASSERT_TRUE(panel()->waitingForKey());
    Press(engine::Key::W);
    EXPECT_EQ(input().actions().KeyOf("Crouch"), engine::Key::C) << "W is the forward key";
    EXPECT_EQ(input().actions().KeyOf("Forward"), engine::Key::W);
    // The refusal uses the wording a player reads, "Move forward", and not the action's internal
    // name, "Forward".
    EXPECT_NE(Shown("TextStatus").find("Move forward"), std::string::npos) << Shown("TextStatus");
    EXPECT_FALSE(Saved().existed) << "nothing changed, nothing saved";

    // Each attempt starts with its own click on the value. Escape is reserved and cannot be bound,
    // which leaves it free to mean "keep the old key".
    Click("KeyCrouch/Value");
    Press(engine::Key::Escape);
    EXPECT_EQ(input().actions().KeyOf("Crouch"), engine::Key::C) << "Escape keeps the key";

    Click("KeyCrouch/Value");
    Press(engine::Key::LeftControl);
    EXPECT_EQ(input().actions().KeyOf("Crouch"), engine::Key::LeftControl);
    EXPECT_EQ(Shown("KeyCrouch/Value/Label"), "LeftControl");
    // The map holds changed keys only; at() would throw if Crouch had not been saved.
    EXPECT_EQ(Saved().settings.keys.at("Crouch"), engine::Key::LeftControl);
}

// A German player reads German on the panel and in what it says back, the
// key and the action filled into their places.
class DesktopPanelInGerman : public DesktopPanel {
protected:
    void SetUp() override {
        // The language is chosen and the text tables are cleared before the base class builds the
        // panel. The tests read its labels straight away, so a later change would come too late
        // for them.
        VariblesGlobal::SelectLanguage = "German";
        ClearTextTables();
        DesktopPanel::SetUp();
    }
};

TEST_F(DesktopPanelInGerman, RowsValuesAndStatusLinesSpeakGerman) {
    EXPECT_EQ(Shown("TabControls/Label"), "Steuerung");
    EXPECT_EQ(Shown("RowinvertY/Label"), "Maus-Y invertieren");
    EXPECT_EQ(Shown("RowinvertY/Value"), "Aus");
    Click("TabVideo");
    // The default has no cap and shows a word here, so values need translating as well as labels.
    EXPECT_EQ(Shown("RowframeRateCap/Value"), "Keins");
    Click("TabControls");
    // The row's name is "Key" plus the action's name, space included.
    EXPECT_EQ(Shown("KeyHide exit/Label"), "Versteck verlassen");

    Click("KeyCrouch/Value");
    EXPECT_EQ(Shown("TextStatus"), "Taste für „Ducken“ drücken (Escape: beibehalten)");
    Press(engine::Key::W);
    // Two places are filled here, the key and the translated action. F11 below gets a different
    // answer because it is reserved, not taken by another action.
    EXPECT_EQ(Shown("TextStatus"), "W ist schon für „Vorwärts“ belegt");
    Click("KeyCrouch/Value");
    Press(engine::Key::F11);
    EXPECT_EQ(Shown("TextStatus"), "F11 kann nicht belegt werden");
}

// Every label of every page stays on one line of its box in every language
// (a smaller font where the words are long), and never turns too small to read.
class DesktopPanelIn : public DesktopPanel, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        // As in the German fixture, this has to come before the panel is built.
        VariblesGlobal::SelectLanguage = GetParam();
        ClearTextTables();
        DesktopPanel::SetUp();
    }
};

TEST_P(DesktopPanelIn, EveryRowLabelFitsOnOneLine) {
    for (const char* tab : {"Game", "Video", "Audio", "Controls"}) {
        Click(std::string("Tab") + tab);
        for (engine::GameObject* go : world().objects()) {
            const auto* label = go->GetComponent<engine::Text>();
            const auto* rect = go->GetComponent<engine::RectTransform>();
            // Only visible labels are measured, which limits the check to the open page. Equal
            // anchors mean that sizeDelta is the box's real width; with stretched anchors it is
            // only the difference from the parent, and the comparison below would make no sense.
            if (!label || !rect || go->name() != "Label" || !go->activeInHierarchy() || rect->anchorMin != rect->anchorMax)
                continue;
            engine::TextStyle style;
            style.pixelSize = static_cast<float>(label->fontSize);
            // Lets the line run on instead of wrapping, so the layout's width is that of the whole
            // text on a single line.
            style.horizontalOverflow = engine::HorizontalOverflow::Overflow;
            engine::TextLayout layout;
            engine::TextEngine::Shared().Layout(label->text, style, layout);
            // The extra pixel absorbs rounding. The size measured is the one the label ended up
            // with, so the check after it is needed to stop a label from passing by shrinking
            // until nobody can read it.
            EXPECT_LE(layout.size.x, rect->sizeDelta.x + 1.f) << go->Path() << " \"" << label->text << "\"";
            EXPECT_GE(label->fontSize, 15) << go->Path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, DesktopPanelIn,
                         ::testing::Values("English", "German", "Russian", "French", "Spanish", "Portuguese", "Italian",
                                           "Turkish", "Indonesian", "Slovak", "Chinese", "Japanese", "Korean", "Arabic"));

TEST(Rebinding, RefusesWhatIsTakenOrReserved) {
    // A new map already carries the default keys; the test relies on Drink having Q and Drop
    // having G.
    engine::ActionMap actions;
    std::string other;
    // The last argument is optional and receives the action that holds the wanted key.
    EXPECT_EQ(actions.Rebind("Drop", engine::Key::Q, &other), engine::ActionMap::Rebound::Conflict);
    EXPECT_EQ(other, "Drink");
    EXPECT_EQ(actions.Rebind("Drop", engine::Key::Escape), engine::ActionMap::Rebound::Reserved);
    EXPECT_EQ(actions.Rebind("Fly", engine::Key::V), engine::ActionMap::Rebound::UnknownAction);
    EXPECT_EQ(actions.KeyOf("Drop"), engine::Key::G) << "a refused rebind changes nothing";
    EXPECT_EQ(actions.Rebind("Drop", engine::Key::G), engine::ActionMap::Rebound::Done) << "its own key is no clash";
    EXPECT_EQ(actions.Rebind("Drop", engine::Key::V), engine::ActionMap::Rebound::Done);
    // The new key replaces the old one and is not added beside it, so G is free afterwards.
    EXPECT_EQ(actions.Find("Drop")->keys, std::vector<engine::Key>{engine::Key::V});
    EXPECT_FALSE(actions.Find("Drop")->buttons.empty()) << "the gamepad keeps its button";
}

// ---------------------------------------------------------------- captions

TEST(Captions, NameTheSoundsThatMatterButNotThePlayersOwnSteps) {
    EXPECT_EQ(captions::CaptionFor("E/Sounds/Steps/Wood/step2", false), "[Footsteps]");
    // The second argument marks the player's own sounds. It silences footsteps, while the door
    // further down is captioned even when it is set.
    EXPECT_EQ(captions::CaptionFor("E/Sounds/Steps/Wood/step2", true), std::nullopt);
    EXPECT_EQ(captions::CaptionFor("soundHuman/SoundGrannyLaught2", false), "[Grandmother laughs]");
    EXPECT_EQ(captions::CaptionFor("Sound/doorOpen", true), "[Door opens]");
    EXPECT_EQ(captions::CaptionFor("Sound/SoundAlarm", false), "[Alarm]");
    EXPECT_EQ(captions::CaptionFor("E/Sounds/UI/click", false), std::nullopt);
}

TEST(Captions, AGrandmothersStepShowsAtTheBottomWhileTheyAreOn) {
    testing::StageOptions o;
    o.navMesh = true;
    testing::GrandmaStage s(o);
    // Set after the stage's constructor, which puts the target back to the origin, and before
    // Load(). The point lies 8 m straight ahead of her, so she has to walk, and the walkable floor
    // gives her a path.
    HumanMa::PositionGo = {0.f, 0.f, 8.f};
    s.Load();
    playersettings::Current().captions = true;
    // Writing the field is not enough: this call carries the current settings into the running
    // world, where the caption lines are looked up next.
    playersettings::Changed(s.h->world());
    auto* lines = s.h->world().FindObjectOfType<captions::CaptionLines>();
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(s.h->StepUntil([&] { return !lines->Text().empty(); }, 600)) << "she walked 8 m without a caption";
    EXPECT_EQ(lines->Text(), "[Footsteps]");
    EXPECT_EQ(engine::TextOf(s.h->world(), "Captions/Label"), "[Footsteps]");

    playersettings::Current().captions = false;
    playersettings::Changed(s.h->world());
    // Turning captions off only deactivates the object, so the pointer from before is still good
    // here.
    EXPECT_FALSE(lines->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
