// Titles must be readable: every large text of the menu screens and the UI
// templates stands out from what is drawn behind its middle by at least 4.5:1
// (relative luminance contrast, as for body text; a title is the first thing
// read). The background is worked out as drawn: the pictures and rectangles
// under the title's centre, earlier in draw order, blended over black. A
// picture counts as its tint.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/GameHarness.h"
#include "tests/game/text/UiTemplates.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game {
namespace {

constexpr int kTitleSize = 48;  // font size from which a text is a title

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const engine::Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TitleContrast, TheFormulaGivesTheKnownRatios) {
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}), 1.0, 1e-9);
    // The old title red on the menu wall: what players found hard to read.
    EXPECT_NEAR(Contrast({0.72f, 0.07f, 0.05f, 1}, {0.075f, 0.07f, 0.085f, 1}), 2.77, 0.01);
}

// Walks one canvas in draw order, blending every active image under point
// until the title itself is reached.
struct Backdrop {
    engine::Vec2 point;
    const engine::GameObject* title;
    engine::Color color{0, 0, 0, 1};
    bool reached = false;

    void Visit(const engine::GameObject& go) {
        if (reached || !go.activeSelf()) return;
        if (&go == title) {
            reached = true;
            return;
        }
        const auto* image = go.GetComponent<engine::Image>();
        const auto* rect = go.GetComponent<engine::RectTransform>();
        if (image && image->enabled() && rect && rect->screenRect().Contains(point)) {
            const float a = image->color.a;
            color = {color.r + (image->color.r - color.r) * a, color.g + (image->color.g - color.g) * a,
                     color.b + (image->color.b - color.b) * a, 1};
        }
        for (const engine::Transform* child : go.transform().children()) Visit(child->gameObject());
    }
};

void ExpectReadableTitles(engine::World& world, const std::string& where) {
    for (engine::GameObject* go : world.objects()) {
        const auto* label = go->GetComponent<engine::Text>();
        if (!label || label->fontSize < kTitleSize || !go->activeInHierarchy()) continue;
        const engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << where;
        const engine::GameObject* root = &canvas->gameObject();
        while (const engine::Transform* up = root->transform().parent()) root = &up->gameObject();
        Backdrop backdrop{go->GetComponent<engine::RectTransform>()->screenRect().center(), go};
        backdrop.Visit(*root);
        const double ratio = Contrast(label->color, backdrop.color);
        EXPECT_GE(ratio, 4.5) << where << ": \"" << label->text << "\" (" << go->name() << ") measures " << ratio
                              << ":1 against its background";
    }
}

TEST(TitleContrast, EveryMenuTitleReadsAtLeastFourAndAHalfToOne) {
    for (const char* scene : {"Policy", "Main", "NightmareSelect", "pregame", "chapters", "NightmareChapters",
                              "infocharacter", "badend"}) {
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadScene(scene)));
        h.Step(2);
        ExpectReadableTitles(h.world(), scene);
    }
}

TEST(TitleContrast, EveryTemplateTitleReadsAtLeastFourAndAHalfToOne) {
    for (const std::string& path : gametest::UiTemplatePaths()) {
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(gametest::kEmptyCanvasScene)));
        ASSERT_NE(h.world().Instantiate(path, h.Find("Canvas")), nullptr) << path;
        h.Step(2);
        ExpectReadableTitles(h.world(), path);
    }
}

}  // namespace
}  // namespace game
