// Small behaviours that lean on physics: bodies for a while, and the ground
// detector that tells footsteps what they walk on.
#include "engine/core/Primitives.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "game/core/DetectTextureForSounds.h"
#include "game/core/PhysicsBehaviours.h"
#include "game/enemies/ModelsSounds.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A box one unit high centred at y -0.5 puts the walking surface at y 0, which the resting heights
// below rely on.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [20, 1, 20]}]})";

// The can is loaded as a trigger, which would drop through the floor. The behaviour has to make
// the collider solid for the fall and restore the trigger when its timer ends.
TEST(mRigidBody, FallsAsASolidForItsTimeThenIsATriggerAgainWithoutABody) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects": [)") + kFloor + R"(,
        {"name": "BankaEnergy", "position": [0, 2, 0], "colliders": [{"shape": "box", "trigger": true, "size": [0.3, 0.3, 0.3]}],
         "components": [{"type": "mRigidBody", "TimerLeft": 2}]}]})")));
    engine::GameObject& can = *h.Find("BankaEnergy");
    h.StepSeconds(1.0);
    // Half of the 0.3 cube's height is 0.15, the centre's height when it rests on the floor.
    EXPECT_NEAR(can.transform().position().y, 0.15f, 0.03f);  // landed on the floor, not through it
    EXPECT_EQ(can.GetComponent<mRigidBody>()->StateCollider, 1);
    EXPECT_FALSE(can.GetComponent<engine::BoxCollider>()->isTrigger());
    // 1.0 + 1.1 = 2.1 seconds, just past TimerLeft of 2.
    h.StepSeconds(1.1);
    EXPECT_TRUE(can.GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(can.GetComponent<engine::Rigidbody>(), nullptr);
    // The behaviour removes itself too, not only the body it added.
    EXPECT_EQ(can.GetComponent<mRigidBody>(), nullptr);
}

TEST(PhysicsObject, FallsThenKeepsItsPlaceOnceTheBodyIsGone) {
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects": [)") + kFloor + R"(,
        {"name": "Board", "position": [0, 1, 0], "colliders": [{"shape": "box", "size": [1, 0.1, 0.3]}],
         "components": [{"type": "_PhysicsObject", "TimeLeft": 1.5}]}]})")));
    engine::GameObject& board = *h.Find("Board");
    h.StepSeconds(1.0);
    EXPECT_NE(board.GetComponent<engine::Rigidbody>(), nullptr);
    // The board started at y 1 and rests at about 0.05, half its thickness, so anything under 0.2
    // shows that it fell.
    EXPECT_LT(board.transform().position().y, 0.2f);
    // Brings the total to 1.6 seconds, past TimeLeft of 1.5.
    h.StepSeconds(0.6);
    EXPECT_EQ(board.GetComponent<engine::Rigidbody>(), nullptr);
    // Lifted into free air: a body still attached would pull it down during the next half second,
    // so an unchanged y of 3 shows that physics has let go.
    board.transform().SetPosition({0, 3, 0});
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(board.transform().position().y, 3.f);
}

TEST(DetectTextureForSounds, EachCharacterInTurnLearnsTheGroundUnderIt) {
    gametest::GameHarness h;
    // Grass covers x from -10 to 0 and Concrete x from 0 to 10, with Granny above the first and
    // Grandpa above the second. The rug lies on the concrete right under Grandpa, so a ray that
    // did not skip its layer would report Rug instead.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
        {"name": "Detector", "components": [{"type": "DetectTextureForSounds"}]},
        {"name": "Grass", "position": [-5, -0.5, 0], "colliders": [{"shape": "box", "size": [10, 1, 10]}]},
        {"name": "Concrete", "position": [5, -0.5, 0], "colliders": [{"shape": "box", "size": [10, 1, 10]}]},
        {"name": "Rug", "layer": "Ignore Raycast", "position": [5, 0.05, 0], "colliders": [{"shape": "box", "size": [2, 0.1, 2]}]},
        {"name": "Granny", "layer": "Enemy", "position": [-5, 1, 0], "colliders": [{"shape": "capsule"}],
         "components": [{"type": "ModelsSounds"}]},
        {"name": "Grandpa", "layer": "Enemy", "position": [5, 1, 0], "colliders": [{"shape": "capsule"}],
         "components": [{"type": "ModelsSounds"}]},
        {"name": "Bird", "position": [0, 10, 0], "components": [{"type": "ModelsSounds", "nameTexture": "Sky"}]}]})")));
    auto* detector = DetectTextureForSounds::instance.Get();
    ASSERT_NE(detector, nullptr);
    // The detector gathered the three characters during the load, before any frame ran.
    ASSERT_EQ(detector->modelsSounds.size(), 3u);
    h.Step(3);  // one character per frame
    EXPECT_EQ(h.Find("Granny")->GetComponent<ModelsSounds>()->nameTexture, "Grass");
    EXPECT_EQ(h.Find("Grandpa")->GetComponent<ModelsSounds>()->nameTexture, "Concrete");  // the rug is not ground
    EXPECT_EQ(h.Find("Bird")->GetComponent<ModelsSounds>()->nameTexture, "Sky");          // too high: nothing hit
    // The detector still lists Grandpa at this point. The following steps must cope with the dead
    // entry and drop it, leaving two.
    h.world().Destroy(h.Find("Grandpa"));
    h.Step(2);
    EXPECT_EQ(detector->modelsSounds.size(), 2u);
}

}  // namespace
}  // namespace game
