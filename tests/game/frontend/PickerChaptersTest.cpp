// Every chapter the two chapter pickers offer, opened the way a player opens
// it: each chapter button of "chapters", and each of "NightmareChapters"
// through the Nightmare intro: each must arrive at a scene of its own.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "game/core/VariblesGlobal.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// The chapter buttons of a picker: every button bound to the picker's behaviour.
std::vector<std::string> ChapterButtons(const engine::World& world, const std::string& picker) {
    std::vector<std::string> names;
    for (const engine::Button* button : world.FindObjectsOfType<engine::Button>())
        if (button->component == picker) names.push_back(button->gameObject().name());
    return names;
}

struct Picker {
    const char* scene;
    const char* behaviour;
    double wait;  // from the press to the chapter: the menus' 2 s, and the Nightmare intro's 6
};

TEST(PickerChapters, EveryOfferedChapterOpensASceneOfItsOwn) {
    int opened = 0;
    for (const Picker& p : {Picker{"chapters", "selectchapter", 2.1}, Picker{"NightmareChapters", "NightmareChapters_Con", 8.3}}) {
        gametest::GameHarness probe;
        ASSERT_TRUE(Loaded(probe.LoadScene(p.scene)));
        const std::vector<std::string> buttons = ChapterButtons(probe.world(), p.behaviour);
        ASSERT_FALSE(buttons.empty()) << p.scene;
        for (const std::string& button : buttons) {
            SCOPED_TRACE(std::string(p.scene) + "/" + button);
            gametest::GameHarness h;
            ASSERT_TRUE(Loaded(h.LoadScene(p.scene)));
            h.Step();
            ASSERT_TRUE(engine::ClickButton(h.world(), button));
            h.StepSeconds(p.wait);
            const std::string& arrived = h.world().activeSceneName();
            ++opened;
            EXPECT_NE(arrived, p.scene) << "the button led nowhere";
            EXPECT_NE(arrived, "NightmareStart") << "the Nightmare intro did not go on";
        }
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
}  // namespace game
