// Chapter 1's places to hide: wardrobes the player can reach and use, their
// hints, and the safe nook the grandparents' walkable mesh never enters.
#include "game/ads/RewardPanels.h"
#include "game/core/VariblesGlobal.h"
#include "game/player/FirstPersonController.h"
#include "game/player/hiding/CameraHide.h"
#include "game/text/VariblesGlobalText.h"

#include "engine/core/Camera.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/testing/Harness.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// The nook's inside, x and z, on the children's room floor (y 2.9).
constexpr float kNookMinX = -3.3f, kNookMaxX = -2.1f, kNookMinZ = 3.8f, kNookMaxZ = 4.9f;
bool InNook(const Vec3& p) { return p.x > kNookMinX && p.x < kNookMaxX && p.z > kNookMinZ && p.z < kNookMaxZ; }

class HidingPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        VariblesGlobalText::Text28 = "It is a safe zone. Grandpa and granny can not get here.";
        ASSERT_TRUE(Loaded(h.LoadScene("game")));
        h.Step();
        // The opening walk's lines would hold off the hints' messages.
        h.Find("PromoSkip")->GetComponent<PanelPromoSkip>()->_ClickSkip();
        h.Step();
    }

    engine::Navigation& nav() { return *h.world().system<engine::Navigation>(); }
    engine::Input& input() { return *h.world().system<engine::Input>(); }
    engine::GameObject& body() { return *h.Find("FPSController"); }
    void Key(engine::Key key, bool down) { input().PostKey(key, down); }

    gametest::GameHarness h;
};

TEST_F(HidingPlaces, WardrobesStandWhereThePlayerCanWalkUpAndPressTheirDoor) {
    const Vec3 start = h.Find("SpawnPoint")->transform().position();
    auto& physics = engine::Physics::Of(h.world());
    const std::vector<CameraHide*> cabinets = h.world().FindObjectsOfType<CameraHide>();
    ASSERT_GE(cabinets.size(), 2u);
    for (CameraHide* cabinet : cabinets) {
        const engine::Transform& door = cabinet->transform();
        SCOPED_TRACE(door.parent()->gameObject().name());
        ASSERT_NE(cabinet->Cam.Get(), nullptr);
        EXPECT_FALSE(cabinet->Cam->enabled());
        EXPECT_NE(engine::Camera::Current(h.world()), cabinet->Cam.Get());
        // Out of the door, away from the wardrobe, on the floor.
        Vec3 out = door.position() - door.parent()->position();
        out.y = 0.f;
        out = glm::normalize(out);
        const Vec3 front = door.position() + out * 1.2f;
        auto hit = physics.Raycast(front, -out, 2.f, ~engine::Layers::Mask({"Ignore Raycast"}));
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->gameObject(), &cabinet->gameObject());
        engine::NavMeshPath path;
        ASSERT_TRUE(nav().CalculatePath(start, {front.x, door.parent()->position().y, front.z}, path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
        const Vec3 end = path.corners.back();
        EXPECT_LT(glm::length(Vec2(end.x - front.x, end.z - front.z)), 0.6f);
    }
    // The cabinet hint waits by a wardrobe, the car hint at the car.
    const struct {
        const char* hint;
        const char* near;
        float within;
    } hints[] = {{"HelpShkaff", "ShkaffLiving", 3.f}, {"HelpCar", "GM_CAR", 1.5f}};
    for (const auto& c : hints) {
        ASSERT_NE(h.Find(c.hint), nullptr) << c.hint;
        EXPECT_LT(glm::length(h.Find(c.hint)->transform().position() - h.Find(c.near)->transform().position()), c.within)
            << c.hint;
    }
}

TEST_F(HidingPlaces, TheGrandparentsMeshNeverReachesIntoTheSafeNook) {
    const Vec3 inside(-2.7f, 2.9f, 4.35f);
    for (const Vec3 from : {Vec3(-4.6f, 2.9f, 2.6f), Vec3(-3.f, 2.9f, 3.3f), Vec3(-1.f, 0.f, 5.f), Vec3(-0.5f, 2.9f, 6.f)}) {
        engine::NavMeshPath path;
        // The nearest mesh point to the nook's inside lies outside it, so any
        // way there stops short.
        ASSERT_TRUE(nav().CalculatePath(from, inside, path));
        ASSERT_FALSE(path.corners.empty());
        EXPECT_FALSE(InNook(path.corners.back()))
            << "a way into the nook from " << from.x << "," << from.y << "," << from.z;
        for (const Vec3& corner : path.corners) EXPECT_FALSE(InNook(corner));
    }
}

// Standing, the player bumps into the low opening; crouched, they crawl in,
// get the safe-zone message and the rating panel.
TEST_F(HidingPlaces, ACrouchingPlayerCrawlsIntoTheSafeNook) {
    VariblesGlobal::_Device = "pc";
    body().transform().SetPosition({-2.7f, 3.81f, 2.8f});
    // Facing north, into the nook: the look keeps its own target turn.
    body().transform().SetEulerAngles({0.f, 0.f, 0.f});
    body().GetComponent<FirstPersonController>()->m_MouseLook.m_CharacterTargetRot = engine::IdentityQuat();
    h.StepSeconds(0.3);
    Key(engine::Key::W, true);
    h.StepSeconds(2.0);
    EXPECT_LT(body().transform().position().z, kNookMinZ) << "a standing player got in";
    EXPECT_NE(h.Find("HelpSafeZona"), nullptr);

    Key(engine::Key::W, false);
    h.Step();
    Key(engine::Key::C, true);
    h.Step();
    Key(engine::Key::C, false);
    Key(engine::Key::W, true);
    h.StepSeconds(2.0);
    EXPECT_TRUE(InNook(body().transform().position()));
    EXPECT_EQ(VariblesGlobal::infoboxText, VariblesGlobalText::Text28);
    EXPECT_EQ(h.FindAny("HelpSafeZona"), nullptr);
    EXPECT_EQ(h.FindAny("HelpSafeZona2"), nullptr);
    EXPECT_NE(h.Find("PanelSafeZone"), nullptr);
}

}  // namespace
}  // namespace game
