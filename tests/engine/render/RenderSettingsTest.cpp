// Scene-wide look: every world carries the settings, scenes set them, bad values are named.
#include "engine/render/RenderSettings.h"
#include "engine/testing/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

TEST(RenderSettingsTest, SceneSettingsAreReadOnLoadAndResetByTheNextScene) {
    Harness h;
    // Fetched once and read after both loads, so the test also relies on the system staying in
    // place when a scene is replaced.
    auto* s = h.world().system<RenderSettings>();
    ASSERT_NE(s, nullptr);  // headless worlds too: game logic changes the fog without a window
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [], "settings": { "render": {
        "ambient": [0.1, 0.2, 0.3], "fog": { "start": 5, "end": 12, "color": [1, 0, 0] } } } })")));
    // The scene gives three components; alpha is filled in as 1.
    EXPECT_EQ(s->ambient, Color(0.1f, 0.2f, 0.3f, 1.f));
    // The block has no "enabled" key: giving a valid "fog" object is what switches the fog on.
    EXPECT_TRUE(s->fog.enabled);
    EXPECT_FLOAT_EQ(s->fog.start, 5.f);
    EXPECT_FLOAT_EQ(s->fog.end, 12.f);
    EXPECT_EQ(s->fog.color, Color(1, 0, 0, 1));

    // A scene without a settings block must bring back the defaults, not inherit the look of the
    // scene before it.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [] })")));
    EXPECT_EQ(s->ambient, RenderSettings::kDefaultAmbient);
    EXPECT_FALSE(s->fog.enabled);
}

TEST(RenderSettingsTest, BadValuesAreNamedAndLeaveTheDefaults) {
    // Each pair is a render block and a piece of the expected error. The piece is searched for, so
    // text around it may change freely.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "ambient": "dark" })", "\"render.ambient\": expected a colour"},
        {R"({ "ambient": [1, 1] })", "\"render.ambient\": expected a colour"},
        {R"({ "fog": { "start": "near" } })", "\"render.fog.start\": expected a number"},
        {R"({ "fog": { "start": 10, "end": 5 } })", "\"render.fog\": expected 0 <= start < end"},
        {R"({ "fog": { "density": 1 } })", "\"render.fog\": unknown key \"density\""},
        {R"({ "shadows": true })", "\"render\": unknown key \"shadows\""},
        {R"([1, 2])", "expected an object"},
    };
    for (auto [block, message] : cases) {
        RenderSettings s;
        // An earlier value that a failed Apply must replace with the default, not leave in place.
        s.ambient = Color(0.9f);
        const auto applied = s.Apply(nlohmann::json::parse(block));
        ASSERT_FALSE(applied) << block;
        EXPECT_NE(applied.error().find(message), std::string::npos) << applied.error();
        EXPECT_EQ(s.ambient, RenderSettings::kDefaultAmbient) << block;
        EXPECT_FALSE(s.fog.enabled) << block;
    }
}

TEST(RenderSettingsTest, ABadBlockInASceneStopsItsLoadWithTheFileNamed) {
    Harness h;
    // The second argument names the scene, and that name has to turn up in the error beside the
    // path of the bad key.
    const auto loaded = h.LoadSceneJson(R"({ "objects": [], "settings": { "render": { "fog": 3 } } })", "foggy");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("foggy"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("settings \"render.fog\": expected an object"), std::string::npos) << loaded.error();
}
