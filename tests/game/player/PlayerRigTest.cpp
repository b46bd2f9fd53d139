// The player rig template: what the chapter code, the hand controller and the
// adversaries expect to find on it.
#include "PlayerScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Primitives.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTarget.h"
#include "engine/text/TextMesh.h"

#include <iterator>
#include <set>
#include <string>
#include <tuple>

namespace game {
namespace {

using engine::Vec3;
using testing::PlayerScene;

// The held models the hand controller shows, one per item (both wheels share one).
const char* const kHeldModels[] = {
    "FPS_axe",      "FPS_boltorez",  "FPS_Candle",     "FPS_canoe_paddle", "FPS_tabcode",   "FPS_crowbar",
    "FPS_dinamit",  "FPS_GoldPumpkin", "FPS_GunSMG",   "FPS_jerrycan",     "FPS_KeyBlue",   "FPS_keycar",
    "FPS_keycar2",  "FPS_keyDark",   "FPS_keyGreen",   "FPS_keyRed",       "FPS_knife",     "FPS_kusachki",
    "FPS_lighter",  "FPS_map",       "FPS_meat",       "FPS_medicaltabs",  "FPS_molotok",   "FPS_pistol",
    "FPS_saw",      "FPS_screwdriver", "FPS_wheel",    "FPS_wood",         "FPS_wrench01"};

bool HasCollider(const engine::GameObject& go) {
    bool any = false;
    // The callback only raises a flag, so one collider or several give the same answer, and an
    // object with none leaves it false.
    go.ForEachComponent<engine::Collider>([&](engine::Collider&) { any = true; });
    return any;
}

TEST(PlayerRig, HeldModelsAreHiddenDistinctColliderFreeAndUnderTheHand) {
    PlayerScene s("mobile");
    engine::Transform& hand = s.h.Find("FPSHand2")->transform();
    const int fpsLayer = engine::Layers::NameToLayer("FPS");
    // Shape and colour of each model seen so far. Two models alike in all four values collapse
    // into one entry, which the count after the loop brings to light.
    std::set<std::tuple<std::string, float, float, float>> looks;
    for (const char* name : kHeldModels) {
        SCOPED_TRACE(name);
        // Looked up with FindAny because the model is expected to be inactive.
        engine::GameObject* model = s.h.FindAny(name);
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->activeSelf());
        EXPECT_EQ(model->layer(), fpsLayer);
        EXPECT_TRUE(model->transform().IsChildOf(hand));
        EXPECT_FALSE(HasCollider(*model));
        auto* mesh = model->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        looks.insert({mesh->shape(), mesh->color.r, mesh->color.g, mesh->color.b});
        // In view at the lower right, within arm's reach.
        const Vec3 local = s.eye().InverseTransformPoint(model->transform().position());
        EXPECT_GT(local.x, 0.f);
        EXPECT_LT(local.y, 0.f);
        EXPECT_GT(local.z, 0.2f);
        EXPECT_LT(local.z, 1.f);
    }
    EXPECT_EQ(looks.size(), std::size(kHeldModels)) << "two held models look the same";
    engine::GameObject* code = s.h.FindAny("FPS_textcode");
    ASSERT_NE(code, nullptr);
    // Compares the direct parent, not just some ancestor, so the text belongs to the code tablet's
    // model and is hidden along with it.
    EXPECT_EQ(code->transform().parent(), &s.h.FindAny("FPS_tabcode")->transform());
    EXPECT_NE(code->GetComponent<engine::TextMesh>(), nullptr);
    for (const char* name : {"newArm", "BulletPos", "FPSimpulse"}) EXPECT_NE(s.h.Find(name), nullptr) << name;
}

TEST(PlayerRig, ThePlayerCameraDrawsAndTheSpareCameraNeverTakesTheView) {
    PlayerScene s("mobile");
    auto* eye = s.h.Find("FirstPersonCharacter")->GetComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(s.h.world()), eye);
    EXPECT_FLOAT_EQ(eye->farClipPlane, 30.f);
    // The body's own position rests near 0.91, so the camera sits about 0.8 above it.
    EXPECT_NEAR(s.eye().position().y, 1.7f, 0.05f) << "eye height above the floor";
    auto* spare = s.h.Find("CameraFPS")->GetComponent<engine::Camera>();
    // Switching the spare camera off and on again gives it a fresh chance to claim the view. Both
    // the current camera and the screen camera must still be the player's eye afterwards.
    spare->SetEnabled(false);
    spare->SetEnabled(true);
    EXPECT_EQ(engine::Camera::Current(s.h.world()), eye);
    EXPECT_EQ(engine::ScreenCamera(s.h.world()), eye);
}

TEST(PlayerRig, SightRaysAtTheHeadMeetTheHeadColliderAndAimRaysPassIt) {
    PlayerScene s("mobile");
    auto& physics = engine::Physics::Of(s.h.world());
    const Vec3 head = s.h.Find("Head")->transform().position();
    // From the front, the side and above the shoulder, at the eye heights of a
    // child, a grown-up and a tall grandfather.
    for (const Vec3 from : {Vec3(0.f, 1.1f, 6.f), Vec3(5.f, 1.6f, 0.f), Vec3(-3.f, 1.9f, -3.f), Vec3(0.5f, 1.5f, 1.2f)}) {
        auto hit = physics.Raycast(from, glm::normalize(head - from), 20.f);
        ASSERT_TRUE(hit) << from.x << "," << from.y << "," << from.z;
        // Hitting something is not enough: the ray has to meet the collider tagged for the head,
        // and not the body around it.
        EXPECT_EQ(hit->gameObject().tag(), "PlayerHead") << from.x << "," << from.y << "," << from.z;
    }
    const engine::Transform& eye = s.eye();
    // The eye looks level from about 1.7 above the floor, and the scene has no other collider
    // besides that floor, so a hit within 3 m could only be the player's own.
    EXPECT_FALSE(physics.Raycast(eye.position(), eye.forward(), 3.f)) << "the aim ray hit the player";
}

TEST(PlayerRig, HandPosesEachHoldTheirOwnAngle) {
    PlayerScene s("mobile");
    auto* hand = s.h.Find("FPSHand2")->GetComponent<engine::Animator>();
    engine::Transform& posed = s.h.Find("HandPose")->transform();
    std::set<float> angles;
    for (const char* pose : {"pistol", "keypos", "sawpos", "wood"}) {
        hand->SetOnlyBool(pose);
        // The first half second lets the hand reach the pose, and the second one shows that it
        // stays there. The rig is not reset between poses, so each starts from the one before.
        s.h.Step(30);
        const float held = posed.localEulerAngles().x;
        s.h.Step(30);
        EXPECT_NEAR(posed.localEulerAngles().x, held, 1e-3f) << pose << " does not hold still";
        // Rounding to whole degrees hides small float differences. Two poses that round to the
        // same angle become one entry, and the set then falls short of four.
        angles.insert(std::round(held));
    }
    EXPECT_EQ(angles.size(), 4u);
}

TEST(PlayerRig, TheDropAnchorIsInFrontOfTheBodyAboveTheFloor) {
    PlayerScene s("mobile");
    const engine::Transform& body = s.body().transform();
    // Measured in the body's own space, so "in front" holds whichever way the player faces.
    const Vec3 local = body.InverseTransformPoint(s.h.Find("FPSimpulse")->transform().position());
    EXPECT_GT(local.z, 0.6f) << "clear of the capsule";
    // Land is 1 thick and centred at -0.5, which puts the floor's surface at y = 0, so the world
    // height is already the height above the floor.
    const float aboveFloor = s.h.Find("FPSimpulse")->transform().position().y;
    EXPECT_GT(aboveFloor, 0.3f);
    EXPECT_LT(aboveFloor, 1.5f);
}

}  // namespace
}  // namespace game
