// The house of chapter 1 as the game finds it: the names its code looks up,
// things lying where a hand can reach them, and ways on foot from the player's
// start to every place the game may send someone.
#include "../../support/LogCapture.h"
#include "tests/support/Loaded.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/zones/CameraZones.h"

#include "engine/core/Layers.h"
#include "engine/core/Primitives.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/FreeLookCamera.h"
#include "engine/testing/Harness.h"
#include "tests/game/FreshProcess.h"
#include "tests/game/GameHarness.h"
#include "engine/text/TextMesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class GameScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::LogCapture log;
        gametest::ShareStateAcrossSuite();
        harness_ = std::make_unique<gametest::GameHarness>();
        loaded_ = harness_->LoadScene("game");
        harness_->Step();  // colliders join physics
        logErrors_ = log.errors;
    }
    static void TearDownTestSuite() { harness_.reset(); }
    void SetUp() override { ASSERT_TRUE(Loaded(loaded_)); }

    static Harness& h() { return *harness_; }
    // Some named objects are switched off by their own behaviours at the start
    // (the green lamp, the sawn board): they still have to be there.
    static GameObject* Named(const std::string& name) {
        GameObject* go = h().FindAny(name);
        EXPECT_NE(go, nullptr) << "no object \"" << name << "\"";
        return go;
    }
    static Physics& physics() { return Physics::Of(h().world()); }
    // The first solid thing straight below a point.
    static std::optional<RaycastHit> Below(const Vec3& from, float distance = 3.f) {
        return physics().Raycast(from, {0.f, -1.f, 0.f}, distance, ~0u, QueryTriggers::Ignore);
    }
    // What a press along this ray lands on, as the pointer asks: trigger volumes
    // count unless they are on "Ignore Raycast".
    static std::optional<RaycastHit> Press(const Vec3& from, const Vec3& direction, float distance) {
        return physics().Raycast(from, direction, distance, ~Layers::Mask({"Ignore Raycast"}));
    }

    static std::unique_ptr<Harness> harness_;
    static engine::Result<void> loaded_;
    static std::vector<std::string> logErrors_;
};
std::unique_ptr<Harness> GameScene::harness_;
engine::Result<void> GameScene::loaded_;
std::vector<std::string> GameScene::logErrors_;

const char* const kSpawnTags[] = {"GreenKey", "SpawnCrowbar", "SpawnWrench01", "RedKey",
                                  "SpawnScrewdriver", "Kusachki", "SpawnWheel", "SpawnGrandPa"};

const char* const kPickups[] = {"gm_KeyRed",   "gm_KeyGreen",  "gm_crowbar",   "gm_screwdriver", "gm_wrench01",
                                "gm_Saw",      "gm_knife",     "gm_boltorez",  "gm_kusachki",    "gm_wheel1",
                                "gm_wheel2",   "gm_jerrycan",  "gm_keycar",    "gm_molotok",     "gm_axe",
                                "BankaEnergy1", "BankaEnergy2", "BankaEnergy3", "Battery1",      "Battery2",
                                "gm_gvozdi",   "RedCabel1",    "RedCabel2",    "Screw1",         "Screw2",
                                "Screw3",      "Screw4"};

TEST_F(GameScene, LoadsCleanlyWithTheNamesTheGameLooksUp) {
    EXPECT_TRUE(logErrors_.empty()) << logErrors_.front();
    for (const char* name :
         {"SpawnPoint", "textcode", "table45", "Low_Poly_Food_coffeePot", "kitchenFridge", "sideTable_4", "GM_CAR",
          "benchCushion782q1", "PositionCamera", "doorExit2", "GrandPA", "Zone4",
          "ZamokKruk", "ZamokKruk1", "ZamokKruk2", "ZamokKruk3", "WoodLock1", "WoodLock2", "CodeDoorGreen", "Krishka",
          "gm_KeyDark", "gm_wood", "DoorReshetka", "DoorLuk", "Zone1", "Zone2", "Zone3", "Zone5", "CarWheelPlaceLeft",
          "CarWheelPlaceRight"})
        Named(name);
    for (const char* name : kPickups) Named(name);
    // Zone5 reads its three points for the grandfather and removes them.
    for (const Vec3* point : {&game::Zone5::GApoint1, &game::Zone5::GApoint2, &game::Zone5::GApoint3})
        EXPECT_NE(*point, Vec3(0.f));
    EXPECT_EQ(h().FindAny("GrandpaPoint1"), nullptr);
    // The code's shown on the wall; the HUD's blocker is gone, the car's front wheels wait hidden until fitted.
    if (GameObject* code = h().Find("textcode")) {
        EXPECT_NE(code->GetComponent<TextMesh>(), nullptr);
    }
    EXPECT_EQ(h().FindAny("PanelBlock"), nullptr);
    for (const char* wheel : {"NormalCar1_FrontLeftWheel", "NormalCar1_FrontRightWheel"}) {
        ASSERT_NE(h().FindAny(wheel), nullptr) << wheel;
        EXPECT_FALSE(h().FindAny(wheel)->activeSelf()) << wheel;
    }
    GameObject* dev = h().FindAny("DevCamera");
    ASSERT_NE(dev, nullptr);
    EXPECT_FALSE(dev->activeSelf()) << "the developer camera would take over the player's view";
    EXPECT_NE(dev->GetComponent<FreeLookCamera>(), nullptr);
    for (const char* tag : kSpawnTags)
        EXPECT_GE(h().world().FindGameObjectsWithTag(tag).size(), 3u) << "spots tagged " << tag;
}

TEST_F(GameScene, FloorsAreNamedAfterTheirGroundForFootsteps) {
    const struct {
        const char* room;
        Vec3 above;
        const char* ground;
    } cases[] = {{"hall", {-1, 1, 5}, "Wood"},        {"kitchen", {-3, 1, 6}, "Stone"}, {"yard", {-6, 1, 17}, "Land"},
                 {"kids' room", {-5, 4, 1.5f}, "Wood"}, {"cellar", {6, -1.5f, 8}, "Stone"},
                 {"main stairs", {1.3f, 2.5f, 6}, "Wood"}};
    for (const auto& c : cases) {
        auto hit = Below(c.above);
        ASSERT_TRUE(hit) << c.room;
        EXPECT_EQ(hit->gameObject().name(), c.ground) << c.room;
    }
}

// Every pick-up can be pressed from above and rests on something.
TEST_F(GameScene, PickupsLieWithinReachOnASurface) {
    for (const char* name : kPickups) {
        GameObject* item = h().Find(name);
        if (!item) continue;
        const Vec3 at = item->transform().position();
        // Cables (east wall) and screws (west wall) are pressed from in front, not from above.
        const std::string n = name;
        if (n.starts_with("RedCabel") || n.starts_with("Screw")) {
            const Vec3 towards(n.starts_with("Screw") ? -1.f : 1.f, 0.f, 0.f);
            auto hit = Press(at - towards, towards, 2.f);
            ASSERT_TRUE(hit) << name;
            EXPECT_EQ(&hit->gameObject(), item) << name << " is covered by " << hit->gameObject().Path();
            continue;
        }
        auto fromAbove = Press(at + Vec3(0.f, 0.6f, 0.f), {0.f, -1.f, 0.f}, 1.f);
        ASSERT_TRUE(fromAbove) << name;
        EXPECT_EQ(&fromAbove->gameObject(), item) << name << " is covered by " << fromAbove->gameObject().Path();
        auto under = Below(at, 1.f);  // starts inside the item, so it meets what carries it
        ASSERT_TRUE(under) << name << " floats";
        const auto* box = item->GetComponent<BoxCollider>();
        const float half = box ? box->size().y * item->transform().localScale().y  /* under unscaled groups */ * 0.5f : 0.05f;
        EXPECT_LE(under->distance, half + 0.02f) << name << " floats above " << under->gameObject().Path();
    }
}

// What the bootstrap moves an item onto must be a bare surface just under it.
TEST_F(GameScene, SpawnSpotsSitOnBareSurfaces) {
    for (const char* tag : kSpawnTags) {
        if (std::string(tag) == "SpawnGrandPa") continue;  // standing points, on the floor by definition
        for (GameObject* spot : h().world().FindGameObjectsWithTag(tag)) {
            const Vec3 at = spot->transform().position();
            // The item the scene already put there does not count as the surface.
            std::vector<RaycastHit> hits;
            physics().RaycastAll(at + Vec3(0.f, 1.f, 0.f), {0.f, -1.f, 0.f}, 2.f, ~0u, QueryTriggers::Ignore, hits);
            const RaycastHit* hit = nullptr;
            for (const RaycastHit& candidate : hits)
                if (!candidate.transform().parent() || candidate.transform().parent()->gameObject().name() != "Items") {
                    hit = &candidate;
                    break;
                }
            ASSERT_TRUE(hit) << spot->name();
            EXPECT_LE(hit->point.y, at.y + 1e-3f) << spot->name() << " is inside " << hit->gameObject().Path();
            EXPECT_GE(hit->point.y, at.y - 0.12f) << spot->name() << " floats above " << hit->gameObject().Path();
        }
    }
}

// Hidden things stay hidden behind what covers them until that is removed.
TEST_F(GameScene, TheDarkKeyAndTheSawnBoardWaitBehindTheirCovers) {
    const struct {
        const char* hidden;
        Vec3 eye;
        const char* cover;
    } cases[] = {{"gm_KeyDark", {-6.5f, 1.4f, 1.2f}, "Krishka"}, {"gm_wood", {0.5f, 3.02f, 1.6f}, "WoodBoard"}};
    for (const auto& c : cases) {
        GameObject* hidden = Named(c.hidden);
        if (!hidden || !hidden->activeInHierarchy()) continue;  // its fixture hid it outright
        const Vec3 to = hidden->transform().position() - c.eye;
        auto hit = physics().Raycast(c.eye, glm::normalize(to), glm::length(to) + 0.2f, ~0u, QueryTriggers::Ignore);
        ASSERT_TRUE(hit) << c.hidden;
        EXPECT_EQ(hit->gameObject().name(), c.cover) << c.hidden;
    }
}

// Once the barrier is gone, a press aimed at a padlock from the hall lands on
// the padlock, not on the exit door's volume behind it.
TEST_F(GameScene, APressOnAPadlockReachesThePadlock) {
    std::vector<RaycastHit> hits;
    for (const char* name : {"PadlockBlue1", "PadlockBlue2", "PadlockBlue3", "PadlockBlue4"}) {
        GameObject* padlock = Named(name);
        ASSERT_NE(padlock, nullptr);
        const Vec3 at = padlock->transform().position();
        const Vec3 eye{0.2f, 1.6f, 1.6f};
        physics().RaycastAll(eye, glm::normalize(at - eye), glm::length(at - eye) + 0.2f,
                             ~Layers::Mask({"Ignore Raycast"}), QueryTriggers::Collide, hits);
        const RaycastHit* first = nullptr;
        for (const RaycastHit& hit : hits)
            if (hit.gameObject().Path().rfind("ExitDoor/ExitBarrier", 0) != 0) {
                first = &hit;
                break;
            }
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(first->gameObject().name(), name) << "the press lands on " << first->gameObject().Path();
    }
}

// Doors swing and the walkable mesh never counts them; the grandparents have
// a trigger to open them by.
TEST_F(GameScene, DoorsStayOutOfTheWalkableMesh) {
    for (const char* group : {"Doors", "ExitDoor"}) {
        GameObject* root = Named(group);
        if (!root) continue;
        for (const Transform* t = &root->transform(); t; t = t->parent())
            EXPECT_EQ(t->gameObject().GetComponent<NavMeshStatic>(), nullptr) << group;
        for (const Transform* door : root->transform().children())
            EXPECT_EQ(door->gameObject().GetComponent<NavMeshStatic>(), nullptr) << door->gameObject().name();
    }
    for (const char* door : {"doorExit2", "DoorLiving", "DoorKitchen", "DoorOffice", "DoorRed", "DoorGreen", "DoorDark"}) {
        GameObject* go = Named(door);
        if (!go) continue;
        bool trigger = false, solid = false;
        for (const Collider* c : go->GetComponents<Collider>()) (c->isTrigger() ? trigger : solid) = true;
        EXPECT_TRUE(trigger && solid) << door << " needs its leaf's collider and a trigger on the turning object";
    }
}

// From the player's start to every spot, post and room the game sends anyone to.
TEST_F(GameScene, EveryPlaceCanBeWalkedToFromTheStart) {
    auto* nav = h().world().system<Navigation>();
    ASSERT_TRUE(nav && nav->hasMesh());
    GameObject* start = Named("SpawnPoint");
    ASSERT_NE(start, nullptr);
    const Vec3 from = start->transform().position();

    struct Place {
        std::string name;
        Vec3 at;
    };
    std::vector<Place> places = {{"ground floor hall", {-1, 0, 5}}, {"cellar", {6, -2.6f, 8}}, {"vault", {3.5f, -2.6f, 7}},
                                 {"garage", {10, 0, 21}},          {"yard", {-10, 0, 20}},    {"porch", {0, 0, -1}},
                                 {"upstairs storage", {5, 2.9f, 2.5f}}, {"study", {6.5f, 2.9f, 8}}};
    for (const char* tag : kSpawnTags)
        for (GameObject* spot : h().world().FindGameObjectsWithTag(tag))
            places.push_back({tag + std::string(" ") + spot->name(), spot->transform().position()});
    for (const char* name : {"table45", "Low_Poly_Food_coffeePot", "GM_CAR", "kitchenFridge", "sideTable_4",
                             "PositionCamera", "benchCushion782q1"})
        if (GameObject* go = Named(name)) places.push_back({name, go->transform().position()});
    places.push_back({"GrandpaPoint1", game::Zone5::GApoint1});
    places.push_back({"GrandpaPoint2", game::Zone5::GApoint2});
    places.push_back({"GrandpaPoint3", game::Zone5::GApoint3});

    NavMeshPath path;
    for (const Place& p : places) {
        ASSERT_TRUE(nav->CalculatePath(from, p.at, path)) << p.name << " is off the walkable mesh";
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "no way to " << p.name;
        const Vec3 end = path.corners.back();
        EXPECT_LT(glm::length(Vec2(end.x - p.at.x, end.z - p.at.z)), 1.5f) << "the way to " << p.name << " stops short";
        EXPECT_LT(std::abs(end.y - p.at.y), 1.2f) << "the way to " << p.name << " ends on another floor";
    }
}

}  // namespace
