// The hint volumes and the safe zone's rating panel.
#include "HidingStage.h"

#include "engine/app/Application.h"
#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/player/hiding/HelpVolumes.h"
#include "game/player/hiding/PanelSafeZone.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vec3;
using testing::HidingStage;

// Loads one hint volume at a time, moves the player in and out of its trigger and checks the
// message, the canvas it hangs on and whether the volume survives. LoadVolume builds the object
// from the behaviour's type name, Walk moves the player and lets frames pass so that the trigger
// can react, and Popups counts the messages. The last test follows the second safe-zone volume on
// to the rating panel and its two buttons.
class Hints : public HidingStage {
protected:
    static constexpr Vec3 kInside{0.f, 1.f, -6.f};
    static constexpr Vec3 kOutside{0.f, 1.f, 0.f};

    // A volume named after its behaviour, at kInside, with a visible box.
    void LoadVolume(const std::string& type) {
        // The trigger reaches one unit each way from (0, 1, -6), so z runs from -7 to -5 and
        // kOutside at z 0 is well clear of it.
        Load(R"(, {"name": ")" + type + R"(", "position": [0, 1, -6], "mesh": {"shape": "box"},
                   "components": [{"type": ")" + type + R"("}],
                   "colliders": [{"shape": "box", "size": [2, 2, 2], "trigger": true}]},
                 {"name": "ChapterCanvas"})");
        // Kept apart from the stage's Canvas, so a popup's parent shows which of the two a volume
        // chose.
        VariblesGlobal::_Canvas = h().Find("ChapterCanvas");
    }
    void Walk(const Vec3& to, double seconds = 0.1) {
        // The player is set down at the target without crossing the space between; the steps after
        // it give physics time to notice the overlap.
        Any("FPSController").transform().SetPosition(to);
        h().StepSeconds(seconds);
    }
    std::string LastPopupParent() const {
        // Searches from the newest creation back, passing over popups that no longer exist or have
        // no parent.
        for (auto it = created().rbegin(); it != created().rend(); ++it)
            if (it->path == "UI/infobox" && it->object)
                if (const engine::Transform* parent = it->object->transform().parent())
                    return parent->gameObject().name();
        return "";
    }
    const std::vector<engine::CreatedTemplate>& created() const { return const_cast<Hints*>(this)->h().created(); }
};

TEST_F(Hints, OnceOnlyVolumesSayTheirLineAndGo) {
    const struct {
        const char* type;
        const std::string* text;
        const char* canvas;
        bool meshShown;
    } cases[] = {{"HelpShkaff", &VariblesGlobalText::Text13, "Canvas", true},
                 {"HelpCar", &VariblesGlobalText::Text14, "ChapterCanvas", true},
                 {"HelpDiraPol", &VariblesGlobalText::Text22, "ChapterCanvas", true},
                 {"HelpSafeZona", &VariblesGlobalText::Text28, "Canvas", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NewRoom();
        LoadVolume(c.type);
        // Checked before walking in, because entering removes the volume and its renderer.
        EXPECT_EQ(Any(c.type).GetComponent<engine::MeshRenderer>()->enabled(), c.meshShown);
        Walk(kInside);
        EXPECT_EQ(Popups(), 1u);
        EXPECT_EQ(VariblesGlobal::infoboxText, *c.text);
        EXPECT_EQ(LastPopupParent(), c.canvas);
        EXPECT_EQ(h().FindAny(c.type), nullptr) << "the volume stays";
        // Going out and in again must not add a second message.
        Walk(kOutside);
        Walk(kInside);
        EXPECT_EQ(Popups(), 1u);
    }
}

TEST_F(Hints, OnlyThePlayerSetsAVolumeOff) {
    LoadVolume("HelpShkaff");
    // The body still enters the trigger; only its tag has changed, so the tag is what the volume
    // goes by.
    Any("FPSController").SetTag("Untagged");
    Walk(kInside);
    EXPECT_EQ(Popups(), 0u);
    EXPECT_NE(h().Find("HelpShkaff"), nullptr);
}

TEST_F(Hints, TheSafeZoneKeepsQuietOverAnotherPopupAndStillGoes) {
    LoadVolume("HelpSafeZona");
    // The popup is up before the player enters. The volume then goes without having spoken, so its
    // line is not saved for later.
    PutUpPopup();
    Walk(kInside);
    EXPECT_EQ(Popups(), 0u);
    EXPECT_EQ(h().FindAny("HelpSafeZona"), nullptr);
}

TEST_F(Hints, TheStayingCabinetHintTalksForAsLongAsThePlayerStandsInIt) {
    LoadVolume("HelpShkaff2");
    EXPECT_FALSE(Any("HelpShkaff2").GetComponent<engine::MeshRenderer>()->enabled());
    Walk(kInside, 0.2);
    const size_t inside = Popups();
    // More than one is all that is asked, as the number depends on how often the trigger reports
    // during 0.2 s.
    EXPECT_GT(inside, 1u);
    EXPECT_EQ(VariblesGlobal::infoboxText, "Stay - " + VariblesGlobalText::Text13);
    Walk(kOutside);
    // Counted after the walk out, so a last message from the moment of leaving does not upset the
    // comparison half a second later.
    const size_t left = Popups();
    Walk(kOutside, 0.5);
    EXPECT_EQ(Popups(), left) << "nothing more once outside";
    Walk(kInside);
    EXPECT_GT(Popups(), left) << "it stays and greets again";
    EXPECT_NE(h().Find("HelpShkaff2"), nullptr);
}

TEST_F(Hints, TheSecondSafeZoneVolumeOpensTheRatingPanel) {
    LoadVolume("HelpSafeZona2");
    Walk(kInside);
    engine::GameObject* panel = h().Find("PanelSafeZone");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(h().CreatedCount("UI/PanelSafeZone"), 1u);
    EXPECT_EQ(panel->transform().parent(), &h().Find("Canvas")->transform());
    EXPECT_EQ(h().FindAny("HelpSafeZona2"), nullptr);
    using T = VariblesGlobalText;
    const struct {
        const char* label;
        const std::string& text;
    } labels[] = {{"TextRateZone68", T::Text33}, {"TextRateSafe", T::Text34}, {"TextRateSafe2", T::Text35},
                  {"TextCloseBtn", T::Text32}};
    for (const auto& l : labels) EXPECT_EQ(Any(l.label).GetComponent<engine::Text>()->text, l.text) << l.label;

    std::vector<std::string> opened;
    // Catches the launch command instead of opening a browser. The lambda refers to the local
    // opened, so it must be taken out before the test returns.
    engine::Application::SetUrlLauncher([&](const std::vector<std::string>& argv) {
        opened.insert(opened.end(), argv.begin(), argv.end());
        return true;
    });
    ASSERT_EQ(GameConfig::Load(OLDHOUSE_TEST_DATA), "");
    auto* rating = panel->GetComponent<PanelSafeZone>();
    ASSERT_TRUE(CallOperation(*rating, "RateIt"));
    // Looks for the address among all the arguments, so the command placed before it does not
    // matter.
    EXPECT_NE(std::find(opened.begin(), opened.end(), GameConfig::Get(GameConfig::Address::StorePage)), opened.end());
    EXPECT_NE(h().Find("PanelSafeZone"), nullptr) << "rating leaves the panel up";
    engine::Application::SetUrlLauncher(nullptr);
    GameConfig::Clear();

    // The component is still valid because rating left the panel up; after closing, a step is
    // needed before the panel is gone.
    ASSERT_TRUE(CallOperation(*rating, "CloseRate"));
    h().Step();
    EXPECT_EQ(h().FindAny("PanelSafeZone"), nullptr);
}

}  // namespace
}  // namespace game
