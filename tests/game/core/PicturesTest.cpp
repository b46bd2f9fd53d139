// Wall signs in 3D text pick their caption from the text table by number.
#include "engine/testing/Harness.h"
#include "engine/text/TextMesh.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Sign numbers and text table entries do not run in parallel: number 3 picks Text19 and number 7
// picks Text52. Each entry gets its own text here, so a mixed-up choice shows as a wrong caption.
TEST(Pictures, ASignShowsTheTextItsNumberNames) {
    VariblesGlobalText::NO_translate1 = "quote one";
    VariblesGlobalText::NO_translate2 = "quote two";
    VariblesGlobalText::Text19 = "Workbench";
    VariblesGlobalText::Text36 = "Went\n fishing";
    VariblesGlobalText::Text47 = "Village\n PANSELHILL";
    VariblesGlobalText::Text48 = "We are not waiting for you!";
    VariblesGlobalText::Text52 = "MY MOM\n AND DAD";
    // Numbers 0 and 8 sit just outside the known range of 1 to 7 and must leave the caption from
    // the scene untouched.
    const struct {
        int number;
        const char* shown;
    } cases[] = {
        {1, "quote one"},
        {2, "quote two"},
        {3, "Workbench"},
        {4, "Went\n fishing"},
        {5, "Village\n PANSELHILL"},
        {6, "We are not waiting for you!"},
        {7, "MY MOM\n AND DAD"},
        {0, "painted"},
        {8, "painted"},
    };
    for (const auto& c : cases) {
        // Adds the sign's number to a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.number);
        // A new world for each case, so Find meets only the sign just loaded.
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [ { "name": "Sign", "components": [
            { "type": "TextMesh", "text": "painted" }, { "type": "Pictures", "Number": )" +
                                           std::to_string(c.number) + " } ] } ] }")));
        h.Step(1);
        EXPECT_EQ(h.Find("Sign")->GetComponent<engine::TextMesh>()->text, c.shown);
    }
}

}  // namespace
}  // namespace game
