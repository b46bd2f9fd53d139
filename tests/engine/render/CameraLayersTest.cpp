// A camera can leave layers out: named in data, added at run time, and a
// misspelt name stops the load with the file and the object.
#include "engine/core/Camera.h"
#include "engine/core/Layers.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

using namespace engine;

// Eye names no hidden layers and serves as the control: it must draw all of them, while Shot
// starts without FPS and loses Enemy at run time.
TEST(CameraLayersTest, ACameraDrawsEveryLayerButTheOnesItHides) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [
        { "name": "Eye", "components": [ { "type": "Camera" } ] },
        { "name": "Shot", "components": [ { "type": "Camera", "hiddenLayers": ["FPS"] } ] }
    ] })")));
    const Camera& eye = *h.Find("Eye")->GetComponent<Camera>();
    Camera& shot = *h.Find("Shot")->GetComponent<Camera>();
    for (int layer = 0; layer < Layers::kCount; ++layer) EXPECT_TRUE(eye.DrawsLayer(layer)) << layer;
    EXPECT_FALSE(shot.DrawsLayer(Layers::NameToLayer("FPS")));
    EXPECT_TRUE(shot.DrawsLayer(Layers::NameToLayer("Enemy")));

    EXPECT_TRUE(shot.HideLayer("Enemy"));
    // Still true although the layer is already hidden: the result says whether the name is a known
    // layer, not whether anything changed.
    EXPECT_TRUE(shot.HideLayer("Enemy"));
    EXPECT_EQ(shot.hiddenLayers.size(), 2u) << "hiding twice keeps one entry";
    EXPECT_EQ(shot.HiddenLayerMask(), Layers::Mask({"FPS", "Enemy"}));
    // An unknown name is refused and must leave the mask as it was.
    EXPECT_FALSE(shot.HideLayer("Nowhere"));
    EXPECT_EQ(shot.HiddenLayerMask(), Layers::Mask({"FPS", "Enemy"}));
}

TEST(CameraLayersTest, AnUnknownLayerNameIsALoadError) {
    Harness h;
    // "Enemies" is a near miss for the real layer "Enemy" and follows a valid entry, so each name
    // in the list has to be checked. The scene name "promo" is passed in so that the error can be
    // searched for it.
    const auto loaded = h.LoadSceneJson(R"({ "objects": [
        { "name": "Shot", "components": [ { "type": "Camera", "hiddenLayers": ["FPS", "Enemies"] } ] }
    ] })", "promo");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("Shot"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("\"Enemies\""), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("promo"), std::string::npos) << loaded.error();
}
