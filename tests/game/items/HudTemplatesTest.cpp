// The classic HUD and the pieces that join it at run time: every button is
// bound to an operation its target offers, and on every screen shape a phone
// or a desktop window has, the controls stay on screen and clear of each other.
#include "HandRig.h"

#include "engine/core/Operations.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace game {
namespace {

// SetUp puts all of these under the canvas at once, so the layout is tested at its fullest. Each
// one's object name is also in kControls; a new piece missing there would not be measured.
const char* const kRuntimePieces[] = {"UI/infobox", "UI/IcoBankaEnergy", "UI/IcoPetard", "UI/icoGhost", "UI/IcoCamera"};

// What a thumb or an eye must find on its own: buttons, counters, labels, popups.
const char* const kControls[] = {"IcoSkull",    "IcoSkullText", "icoGhost",       "IcoCamera",  "IcoSetup",
                                 "IcoBullet",   "IcoBulletText", "IcoDropDown",   "IcoShoot",   "icoDownUp",
                                 "IcoBankaEnergy", "IcoPetard",  "infobox",        "TextDeskObject", "Pricel",
                                 "IcoPresent"};

// Loads the HUD alone, without the player or the hand, so these tests depend only on the templates
// and their bindings.
class HudTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [{"template": "UI/HUD"}]})")));
        h.Step();
        for (const char* path : kRuntimePieces) ASSERT_NE(h.world().Instantiate(path, h.Find("Canvas")), nullptr) << path;
        h.Step();
    }
    gametest::GameHarness h;
};

TEST_F(HudTemplates, EveryButtonCallsAnOperationItsTargetOffers) {
    for (engine::GameObject* go : h.world().objects()) {
        for (const engine::Button* button : go->GetComponents<engine::Button>()) {
            if (button->operation.empty()) continue;  // its behaviour comes with a later part of the game
            // A button without a target acts on its own object. A target that is set but cannot be
            // resolved gives null and fails with the button's path.
            const engine::GameObject* target = button->target.IsUnset() ? go : button->target.Get();
            ASSERT_NE(target, nullptr) << go->Path();
            bool offered = false;
            // When the button names no component, it is enough that any component on the target
            // offers the operation; otherwise the type name must match too.
            for (const auto& c : target->components())
                if ((button->component.empty() || c->type().name == button->component) &&
                    engine::FindOperation(c->type(), button->operation))
                    offered = true;
            EXPECT_TRUE(offered) << go->Path() << ": " << button->component << "." << button->operation;
        }
    }
}

TEST_F(HudTemplates, TheGiftOpensTheRewardOfferOnTheHud) {
    // Nothing else in this small scene is relied on to publish the canvas, so the test does it
    // before the click.
    VariblesGlobal::_Canvas = h.Find("Canvas");
    ASSERT_NE(h.Find("IcoPresent"), nullptr);
    ASSERT_TRUE(engine::ClickButton(h.world(), "IcoPresent"));
    h.Step();
    ASSERT_NE(h.Find("Canvas/PanelRewad"), nullptr);
}

struct Screen {
    const char* name;
    engine::Vec2 size;
    friend void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
};

// Joins the HUD fixture with a screen size; SetUp builds a fresh HUD for each size.
class HudLayout : public HudTemplates, public ::testing::WithParamInterface<Screen> {};

TEST_P(HudLayout, ControlsStayOnScreenAndClearOfEachOther) {
    const engine::Vec2 screen = GetParam().size;
    // Lays the HUD out for this size directly. The rectangles are read with no frame in between,
    // so they are the ones for this screen.
    h.world().system<engine::UiSystem>()->Layout(screen);
    std::vector<std::pair<const char*, engine::UiRect>> rects;
    for (const char* name : kControls) {
        // FindAny also returns hidden objects, so controls that start switched off are measured as
        // well.
        engine::GameObject* go = h.FindAny(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::UiRect& r = go->GetComponent<engine::RectTransform>()->screenRect();
        // The bounds are inclusive: a control may touch the screen's edge but not cross it.
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y)
            << name << " leaves the screen";
        // The area must be above 100, so a 10 by 10 square just fails, as does a rectangle
        // collapsed to zero width.
        EXPECT_GT(r.size().x * r.size().y, 100.f) << name << " is too small to see";
        rects.emplace_back(name, r);
    }
    // Compares each pair once: 16 controls make 120 pairs.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const engine::UiRect& a = rects[i].second;
            const engine::UiRect& b = rects[j].second;
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching is allowed: x from 0 to 100 beside x from 100 to 200 passes.
            const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
        }
}

// The shapes run from 4:3 (Tablet, SmallWindow) to 20:9 (WidePhone). Anchors that hold at 16:9 can
// still collide at either end, so keep both extremes when changing the list.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(Screen{"Reference", {1280, 720}}, Screen{"WidePhone", {2400, 1080}},
                                           Screen{"TallPhone", {2532, 1170}}, Screen{"Tablet", {2048, 1536}},
                                           Screen{"DesktopFullHd", {1920, 1080}}, Screen{"SmallWindow", {800, 600}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
