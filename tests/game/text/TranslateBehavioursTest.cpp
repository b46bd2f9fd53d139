// Scene labels that take their words from the text tables when they start.
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Each case loads a one-label scene, steps it once and compares the label's text with what the
// tables should give; the second test checks a load that must fail. The tables and the chosen
// language are statics that the components read, so they are set before any scene is loaded, and
// the two values changed by hand in the tables are reset at the end.
TEST(TranslateLabels, ALabelShowsItsTableTextOnceTheSceneStarts) {
    // A filler in every slot tells two outcomes apart: 150 is a valid index and shows the filler,
    // while 201 and -1 leave the laid-out text alone.
    VariblesGlobalTextConst::_T.fill("-");
    VariblesGlobalTextConst::_T[19] = "Jouer";
    VariblesGlobalText::Text116 = "Chargement";
    const struct {
        const char* component;
        const char* shown;
    } cases[] = {
        {R"({ "type": "TranslateUIconst", "_IDtranslate": 19 })", "Jouer"},
        {R"({ "type": "TranslateUIconst", "_IDtranslate": 150 })", "-"},
        {R"({ "type": "TranslateUIconst", "_IDtranslate": 201 })", "as laid out"},
        {R"({ "type": "TranslateUIconst", "_IDtranslate": -1 })", "as laid out"},
        {R"({ "type": "TranslateLoading" })", "Chargement"},
        {R"({ "type": "TranslateUItext", "_field": "Text116" })", "Chargement"},
        {R"({ "type": "TranslateUIown", "_key": "MoreGames" })", "WEITERE SPIELE"},
        {R"({ "type": "TranslateUIown", "_key": "NoSuchLabel" })", "as laid out"},
    };
    // The MoreGames row expects the German wording, so the language must be chosen before the loop
    // loads its first scene.
    VariblesGlobal::SelectLanguage = "German";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        gametest::GameHarness h;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({ "objects": [ { "name": "Canvas", "components": [
            { "type": "Canvas" } ], "children": [ { "name": "Label", "components": [
            { "type": "RectTransform" }, { "type": "Text", "text": "as laid out" }, )") +
                                           c.component + "] } ] } ] }")));
        h.Step(1);
        EXPECT_EQ(h.Find("Label")->GetComponent<engine::Text>()->text, c.shown);
    }
    VariblesGlobalTextConst::_T.fill("-");
    VariblesGlobalText::Text116.clear();
}

TEST(TranslateLabels, AFieldTheOlderTableLacksStopsTheLoadNamingIt) {
    gametest::GameHarness h;
    // The object has no Text component, and needs none: the unknown field already makes the load
    // return an error.
    const auto loaded = h.LoadSceneJson(R"({ "objects": [ { "name": "Label", "components": [
        { "type": "TranslateUItext", "_field": "Text102x" } ] } ] })");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("Text102x"), std::string::npos) << loaded.error();
}

}  // namespace
}  // namespace game
