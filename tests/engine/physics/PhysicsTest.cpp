// Physics as behaviours see it: rays and casts, trigger and collision
// callbacks, bodies and forces, the walking capsule and pointer picking.
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace physicstest {

// Writes every contact and pointer callback into its own list.
class ContactLog : public engine::Behaviour {
    OLDHOUSE_TYPE(ContactLog)
public:
    // Entries stand in order of arrival as "TriggerEnter:Name/Tag", with the other party's name
    // and tag; pointer entries are the bare callback name.
    std::vector<std::string> seen;
    void OnTriggerEnter(engine::Collider& c) override { Note("TriggerEnter", c); }
    // Stays are counted and kept out of the list, because they repeat for as long as an overlap
    // lasts and would bury the enters and exits.
    void OnTriggerStay(engine::Collider& c) override { ++stays; (void)c; }
    void OnTriggerExit(engine::Collider& c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", *c.collider); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.collider); }
    void OnPointerDown() override { seen.push_back("PointerDown"); }
    void OnPointerUp() override { seen.push_back("PointerUp"); }
    int stays = 0;
    // Matches whole entries, so the caller must spell out the event, the name and the tag exactly
    // as Note writes them.
    int Count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }

private:
    void Note(const char* what, engine::Collider& c) {
        seen.push_back(std::string(what) + ":" + c.gameObject().name() + "/" + c.gameObject().tag());
    }
};
// Registration is what lets the scene JSON below attach this class with "type": "ContactLog".
OLDHOUSE_REGISTER(ContactLog)

}  // namespace physicstest

namespace {

using engine::Harness;
using engine::Vec3;
using physicstest::ContactLog;

engine::Physics& PhysicsOf(Harness& h) { return engine::Physics::Of(h.world()); }

// Uses FindAny, which also finds inactive objects such as the switched-off wall below. The caller
// must name an object that exists and carries a T, since the result is a reference; the name is
// added to the message if either is missing.
template <class T>
T& Get(Harness& h, const char* name) {
    engine::GameObject* go = h.FindAny(name);
    EXPECT_NE(go, nullptr) << name;
    T* c = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return *c;
}

// Returns void because ASSERT_TRUE needs it to. The objects are pasted between the brackets of one
// array, so the caller supplies the commas between them.
void Load(Harness& h, const std::string& objects) {
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [)" + objects + "]}")));
}

// 1 m thick with its middle at y = -0.5, so the top is at y = 0 and the heights below can be read
// as heights above the floor. It ends without a comma, which is why the text added after it begins
// with one.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [40, 1, 40]}]})";

// ------------------------------------------------------------ queries

TEST(PhysicsQueries, AWallBetweenEyesAndHeadBlocksTheSightRay) {
    Harness h;
    // The wall is in the scene from the start but inactive, so the first ray must pass through the
    // place where it will stand.
    Load(h, R"({"name": "Head", "tag": "PlayerHead", "position": [0, 1.6, 5], "colliders": [{"shape": "sphere", "radius": 0.3}]},
              {"name": "Wall", "position": [0, 1.5, 2.5], "active": false, "colliders": [{"shape": "box", "size": [4, 3, 0.2]}]})");
    auto& physics = PhysicsOf(h);
    const Vec3 eye{0, 1.7f, 0};
    // Not a unit vector: it is about 5.001 long. The distance expected below is that length less
    // the head's radius, about 4.701, so a hit's distance is in metres and not in multiples of the
    // direction.
    const Vec3 toHead = Vec3(0, 1.6f, 5) - eye;
    auto clear = physics.Raycast(eye, toHead);
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->gameObject().tag(), "PlayerHead");
    EXPECT_NEAR(clear->distance, glm::length(toHead) - 0.3f, 1e-3f);

    h.FindAny("Wall")->SetActive(true);
    auto blocked = physics.Raycast(eye, toHead);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->gameObject().name(), "Wall");
    // The wall is 0.2 m thick around z = 2.5, so its near face is at 2.4. The normal points back
    // towards the eye.
    EXPECT_NEAR(blocked->point.z, 2.4f, 1e-3f);
    EXPECT_NEAR(blocked->normal.z, -1.f, 1e-4f);
    // The ignore-rays layer lets the sight line through.
    h.FindAny("Wall")->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    // Mask gives the bits of the named layers; inverted, it leaves all the others. The range has
    // to be passed too, as it comes before the mask.
    auto through = physics.Raycast(eye, toHead, engine::kInfinity, ~engine::Layers::Mask({"Ignore Raycast"}));
    ASSERT_TRUE(through);
    EXPECT_EQ(through->gameObject().tag(), "PlayerHead");
}

TEST(PhysicsQueries, RaysMeetEachShapeOnItsSurface) {
    Harness h;
    // The shapes stand 10 m apart along x, so a ray aimed at one cannot meet its neighbour by
    // accident.
    Load(h, R"({"name": "Box", "position": [0, 0, 10], "rotation": [0, 45, 0], "colliders": [{"shape": "box", "size": [2, 2, 2]}]},
              {"name": "Ball", "position": [10, 0, 10], "colliders": [{"shape": "sphere", "radius": 1}]},
              {"name": "Pill", "position": [20, 0, 10], "rotation": [90, 0, 0], "colliders": [{"shape": "capsule", "radius": 0.5, "height": 3}]},
              {"name": "Ground", "position": [30, -1, 10], "mesh": {"shape": "plane"}, "colliders": [{"shape": "mesh"}]},
              {"name": "Zone", "position": [40, 0, 10], "colliders": [{"shape": "box", "trigger": true, "size": [2, 2, 2]}]})");
    struct Case {
        const char* what;
        Vec3 origin, direction;
        const char* hit;  // null: nothing
        float distance;
        engine::QueryTriggers triggers = engine::QueryTriggers::Collide;
    };
    // Distances follow from the shapes. The box turned by 45 degrees points a corner at the ray,
    // half its diagonal nearer: 10 - 1.414 = 8.586. The capsule's height of 3 includes its round
    // ends, so lying along z it begins 1.5 m before its middle, at 8.5; from the side its radius
    // counts, 5 - 0.5 = 4.5.
    const Case cases[] = {
        {"rotated box, corner first", {0, 0, 0}, {0, 0, 1}, "Box", 10.f - std::sqrt(2.f)},
        {"sphere", {10, 0, 0}, {0, 0, 1}, "Ball", 9.f},
        {"capsule lying along z", {20, 0, 0}, {0, 0, 1}, "Pill", 8.5f},
        {"capsule from the side", {20, 5, 10}, {0, -1, 0}, "Pill", 4.5f},
        {"triangle mesh plane from above", {30, 5, 10}, {0, -1, 0}, "Ground", 6.f},
        {"trigger counts by default", {40, 0, 0}, {0, 0, 1}, "Zone", 9.f},
        {"trigger ignored on request", {40, 0, 0}, {0, 0, 1}, nullptr, 0.f, engine::QueryTriggers::Ignore},
        {"from inside a sphere: not hit", {10, 0, 10}, {0, 0, 1}, nullptr, 0.f},
        {"from inside a box: not hit", {0, 0, 10}, {-1, 0, 0}, nullptr, 0.f},
        {"too short", {10, 0, 0}, {0, 0, 1}, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        // The label itself picks the reach, so renaming that row would give it 100 m and a hit.
        // The ball's surface is 9 m away, beyond the 8 allowed here.
        const float reach = std::string(c.what) == "too short" ? 8.f : 100.f;
        auto hit = PhysicsOf(h).Raycast(c.origin, c.direction, reach, engine::kAllLayers, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.what << " hit " << hit->gameObject().name();
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->gameObject().name(), c.hit) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f) << c.what;
    }
}

TEST(PhysicsQueries, RaycastAllListsEveryColliderNearestFirst) {
    Harness h;
    // Listed as near, far, middle, so neither the order in the scene nor its reverse would pass
    // for the order by distance.
    Load(h, R"({"name": "Near", "position": [0, 0, 2], "colliders": [{"shape": "box", "size": [1, 1, 0.2]}]},
              {"name": "Far", "position": [0, 0, 6], "colliders": [{"shape": "box", "size": [1, 1, 0.2]}]},
              {"name": "Middle", "position": [0, 0, 4], "colliders": [{"shape": "sphere", "radius": 0.5}]})");
    std::vector<engine::RaycastHit> hits;
    // The count is asserted because the lines below index the list and need three entries.
    ASSERT_EQ(PhysicsOf(h).RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f, engine::kAllLayers, engine::QueryTriggers::Collide, hits), 3u);
    EXPECT_EQ(hits[0].gameObject().name(), "Near");
    EXPECT_EQ(hits[1].gameObject().name(), "Middle");
    EXPECT_EQ(hits[2].gameObject().name(), "Far");
}

TEST(PhysicsQueries, SphereCastFindsTheGroundAndSkipsWhatItStartsIn) {
    Harness h;
    // The capsule stands on the floor from y = 0 to y = 2 and the cast starts at its middle, with
    // the capsule's own radius.
    Load(h, std::string(kFloor) + R"(,
              {"name": "Body", "position": [0, 1, 0], "colliders": [{"shape": "capsule", "radius": 0.4, "height": 2}]})");
    // From the middle of a body, as the walker's ground test does: the body itself is not hit.
    auto hit = PhysicsOf(h).SphereCast({0, 1, 0}, 0.4f, {0, -1, 0}, 1.f, engine::kAllLayers, engine::QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Floor");
    // The centre starts at y = 1 and the ball touches the floor when it is at 0.4, so it has
    // travelled 0.6. This is the way of the centre, not the gap to the floor. With a range of 0.5,
    // as below, it does not get there.
    EXPECT_NEAR(hit->distance, 0.6f, 1e-2f);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f);
    EXPECT_FALSE(PhysicsOf(h).SphereCast({0, 1, 0}, 0.4f, {0, -1, 0}, 0.5f));
    EXPECT_TRUE(PhysicsOf(h).CheckSphere({0, 0.2f, 0}, 0.3f));
    EXPECT_FALSE(PhysicsOf(h).CheckSphere({5, 3, 0}, 0.3f));
}

TEST(PhysicsQueries, ARayCastAfterAMoveSeesTheNewPose) {
    Harness h;
    Load(h, R"({"name": "Door", "position": [0, 0, 5], "colliders": [{"shape": "box", "size": [1, 2, 0.1]}]})");
    ASSERT_TRUE(PhysicsOf(h).Raycast({0, 0, 0}, {0, 0, 1}, 10.f));
    // No step runs between the move and the second ray, so the query itself has to pick up the new
    // pose. The door then covers x 2.5 to 3.5, clear of the ray at x = 0.
    h.FindAny("Door")->transform().SetPosition({3, 0, 5});  // swung open in this frame's update
    EXPECT_FALSE(PhysicsOf(h).Raycast({0, 0, 0}, {0, 0, 1}, 10.f));
}

// Rays walk packed copies of the physics trees. A house that has stood still for
// a while sits in the tree of what does not move, and what is new in another:
// every change, to either, reaches the very next ray and the ones after a step.
TEST(PhysicsQueries, RaysSeeEveryChangeToAHouseThatHasStoodStill) {
    struct Case {
        const char* what;
        // Applied to a fresh harness after the house has stood still for half a second.
        std::function<void(Harness&)> change;
        const char* hit;        // what a ray along +z from the origin meets after it; "" for nothing
        bool sameFrame = true;  // false: the change only lands at the end of the frame
    };
    const Case cases[] = {
        {"the near wall moved aside", [](Harness& h) { h.FindAny("Near")->transform().SetPosition({5, 1, 2}); }, "Far"},
        {"the near wall switched off", [](Harness& h) { h.FindAny("Near")->SetActive(false); }, "Far"},
        {"the near wall destroyed", [](Harness& h) { h.world().Destroy(h.FindAny("Near")); }, "Far", false},
        {"the far wall brought to the front",
         [](Harness& h) { h.FindAny("Far")->transform().SetPosition({0, 1, 1}); }, "Far"},
        {"a new wall nearer still",
         [](Harness& h) {
             // The new wall's face is at z = 0.9, before the near wall's at 1.9. It is placed
             // first and gets its collider afterwards, with no step in between.
             engine::GameObject* wall = h.world().CreateObject("New");
             wall->transform().SetPosition({0, 1, 1});
             wall->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.2f});
         },
         "New"},
        {"both walls moved away",
         [](Harness& h) {
             h.FindAny("Near")->transform().SetPosition({5, 1, 2});
             h.FindAny("Far")->transform().SetPosition({-5, 1, 4});
         },
         ""},
    };
    // Gives the name of the first thing hit, or an empty string, so that "nothing" can be compared
    // like any other answer. The ray runs at y = 1, the height of the walls' middles.
    auto next = [](Harness& h) {
        auto hit = PhysicsOf(h).Raycast({0, 1, 0}, {0, 0, 1}, 10.f);
        return hit ? hit->gameObject().name() : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        Load(h, R"({"name": "Near", "position": [0, 1, 2], "colliders": [{"shape": "box", "size": [2, 2, 0.2]}]},
                   {"name": "Far", "position": [0, 1, 4], "colliders": [{"shape": "box", "size": [2, 2, 0.2]}]})");
        // Long enough at rest for the walls to count as things that do not move, which is the
        // state the changes have to break out of.
        h.StepSeconds(0.5);
        ASSERT_EQ(next(h), "Near");
        c.change(h);
        // Destroy takes effect at the end of the frame, so for that row the check in the same
        // frame is left out.
        if (c.sameFrame) {
            EXPECT_EQ(next(h), c.hit);
        }
        // Checked after each of several steps, since a change that was seen at once could still be
        // lost when the trees are brought up to date later.
        for (int i = 0; i < 4; ++i) {
            h.Step();
            EXPECT_EQ(next(h), c.hit) << "after " << i + 1 << " steps";
        }
    }
}

// ------------------------------------------------------------ triggers and collisions

const char* kWalkerAndZone = R"(,
    {"name": "Zone", "position": [0, 1, 5], "colliders": [{"shape": "box", "trigger": true, "size": [2, 2, 2]}],
     "components": [{"type": "ContactLog"}]},
    {"name": "FPSController", "tag": "Player", "position": [0, 1.01, 0],
     "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8}, {"type": "ContactLog"}]})";

// 200 moves of 0.05 m carry the walker 10 m, through the zone at z 4..6 and out again. The small
// downward part of each move keeps it on the floor.
TEST(PhysicsContacts, WalkingThroughATriggerEntersOnceAndLeavesOnce) {
    Harness h;
    Load(h, std::string(kFloor) + kWalkerAndZone);
    auto& walker = Get<engine::CharacterController>(h, "FPSController");
    auto& zone = Get<ContactLog>(h, "Zone");
    for (int i = 0; i < 200; ++i) {
        walker.Move({0, -0.05f, 0.05f});
        h.Step();
    }
    EXPECT_GT(walker.transform().position().z, 9.f);
    EXPECT_EQ(zone.Count("TriggerEnter:FPSController/Player"), 1) << ::testing::PrintToString(zone.seen);
    EXPECT_EQ(zone.Count("TriggerExit:FPSController/Player"), 1);
    // With its radius of 0.4 the walker overlaps the zone from z = 3.6 to 6.4, about 56 moves, so
    // more than 10 stays leaves plenty of room.
    EXPECT_GT(zone.stays, 10);
    // Both sides hear of it.
    EXPECT_EQ(Get<ContactLog>(h, "FPSController").Count("TriggerEnter:Zone/Untagged"), 1);
}

TEST(PhysicsContacts, SwitchingAColliderOffAndOnReportsANewEnter) {
    Harness h;
    Load(h, std::string(kFloor) + kWalkerAndZone);
    // Puts the walker in the middle of the zone, where it remains for the whole test; the enters
    // and exits after the first come from switching the collider alone.
    h.FindAny("FPSController")->transform().SetPosition({0, 1.01f, 5});
    h.StepSeconds(0.1);
    auto& zone = Get<ContactLog>(h, "Zone");
    ASSERT_EQ(zone.Count("TriggerEnter:FPSController/Player"), 1);
    auto& box = Get<engine::BoxCollider>(h, "Zone");
    // Off and on again with no step in between. The overlap looks the same before and after, yet
    // it has to be reported as a new one.
    box.SetEnabled(false);
    box.SetEnabled(true);
    h.StepSeconds(0.1);
    EXPECT_EQ(zone.Count("TriggerEnter:FPSController/Player"), 2) << ::testing::PrintToString(zone.seen);
    // Off for a while: the walker left as far as the zone can tell.
    box.SetEnabled(false);
    h.StepSeconds(0.1);
    // Two exits: one from the quick off and on, one from this longer pause.
    EXPECT_EQ(zone.Count("TriggerExit:FPSController/Player"), 2);
}

// A kinematic body carrying a trigger, turning as a walking character turns,
// stays one overlap: its scale read back from the turning pose is no change.
TEST(PhysicsContacts, AKinematicTriggerTurningInsideAVolumeEntersItOnce) {
    Harness h;
    Load(h, std::string(kFloor) + R"(,
        {"name": "Door", "position": [0, 1, 0], "components": [{"type": "ContactLog"}],
         "colliders": [{"shape": "box", "size": [2, 2, 2], "trigger": true}]},
        {"name": "Walker", "tag": "Bot", "position": [0, 0, 0.5], "components": [{"type": "ContactLog"},
                   {"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
         "colliders": [{"shape": "capsule", "radius": 0.35, "height": 1.75, "center": [0, 0.875, 0], "trigger": true}]})");
    engine::GameObject* walker = h.FindAny("Walker");
    for (int i = 0; i < 60; ++i) {
        // Each step turns the body by another 7.3 degrees and moves it 5 mm, from z = 0.5 down to
        // about 0.2. It stays well inside the door's volume, which reaches from -1 to 1, so any
        // second enter or any exit would come from the turning.
        walker->transform().SetEulerAngles({0.f, 7.3f * static_cast<float>(i), 0.f});
        walker->transform().SetPosition({0.f, 0.f, 0.5f - 0.005f * static_cast<float>(i)});
        h.Step();
    }
    auto& door = Get<ContactLog>(h, "Door");
    EXPECT_EQ(door.Count("TriggerEnter:Walker/Bot"), 1) << ::testing::PrintToString(door.seen);
    EXPECT_EQ(door.Count("TriggerExit:Walker/Bot"), 0);
}

TEST(PhysicsContacts, ATriggerTurnedSolidStopsTheWalker) {
    Harness h;
    Load(h, std::string(kFloor) + kWalkerAndZone);
    // Changed after the load but before the first step, so the walker meets the box as solid from
    // the beginning.
    Get<engine::BoxCollider>(h, "Zone").SetTrigger(false);
    auto& walker = Get<engine::CharacterController>(h, "FPSController");
    for (int i = 0; i < 120; ++i) {
        walker.Move({0, -0.05f, 0.05f});
        h.Step();
    }
    // 120 moves would reach z = 6. The box's face is at z = 4 and the capsule stops its radius of
    // 0.4 before it.
    EXPECT_NEAR(walker.transform().position().z, 4.f - 0.4f, 0.05f);
}

TEST(PhysicsContacts, AFallingBodyHitsTheFloorOnce) {
    Harness h;
    Load(h, std::string(kFloor) + R"(,
        {"name": "Crate", "tag": "Box", "position": [0, 3, 0], "colliders": [{"shape": "box"}],
         "components": [{"type": "Rigidbody", "mass": 2}, {"type": "ContactLog"}]},
        {"name": "FloorEar", "components": []})");
    // Time enough to fall and come to rest. The crate is 1 m high, so at rest its middle is at
    // 0.5, and the contact that lasts from then on must not be reported again.
    h.StepSeconds(2.0);
    auto& crate = *h.FindAny("Crate");
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(Get<ContactLog>(h, "Crate").Count("CollisionEnter:Floor/Untagged"), 1);
}

// ------------------------------------------------------------ bodies

TEST(PhysicsBodies, ForcesPushTheWayTheyPoint) {
    struct Case {
        engine::ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, push 10 along +x
    };
    // The same push of 10 in each mode. Force is divided by mass and multiplied by time: 10 / 2 *
    // 0.02 = 0.1. Impulse is divided by mass alone: 5. VelocityChange uses neither: 10.
    // Acceleration uses time alone: 10 * 0.02 = 0.2.
    for (const Case c : {Case{engine::ForceMode::Force, 10.f / 2.f * 0.02f}, Case{engine::ForceMode::Impulse, 5.f},
                         Case{engine::ForceMode::VelocityChange, 10.f}, Case{engine::ForceMode::Acceleration, 0.2f}}) {
        Harness h;
        Load(h, R"({"name": "Puck", "position": [0, 5, 0], "colliders": [{"shape": "sphere"}],
                  "components": [{"type": "Rigidbody", "mass": 2, "useGravity": false}]})");
        auto& body = Get<engine::Rigidbody>(h, "Puck");
        body.AddForce({10, 0, 0}, c.mode);
        // Calls the physics step directly with a fixed length, because a harness step is a whole
        // frame and the expected speeds hold for exactly one step of 0.02 s.
        PhysicsOf(h).PhysicsStep(h.world(), 0.02f);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body.velocity().y, 0.f, 1e-5f);
        h.StepSeconds(0.5);
        EXPECT_GT(body.transform().position().x, 0.f);
    }
}

TEST(PhysicsBodies, AKinematicBodyWaitsUntilItIsMadeDynamic) {
    Harness h;
    Load(h, std::string(kFloor) + R"(,
        {"name": "DeathCamera", "position": [0, 2, 0], "colliders": [{"shape": "sphere", "radius": 0.2}],
         "components": [{"type": "Rigidbody", "isKinematic": true}]})");
    h.StepSeconds(0.5);
    auto& body = Get<engine::Rigidbody>(h, "DeathCamera");
    // Compared as equal floats: a kinematic body is not simulated, so not even a small drift is
    // allowed.
    EXPECT_FLOAT_EQ(body.transform().position().y, 2.f);
    // The flag is a plain field with no setter, and the force is added before any step has run.
    // The body must already count as dynamic by then, or the push would be lost.
    body.isKinematic = false;
    body.AddForce({350, 0, 0});
    h.StepSeconds(1.0);
    EXPECT_GT(body.transform().position().x, 1.f);
    // It has left y = 2 and dropped to the floor, where a ball of radius 0.2 rests with its middle
    // at 0.2.
    EXPECT_LT(body.transform().position().y, 0.5f);
    // Kinematic again: it stays where it is put.
    body.isKinematic = true;
    // One step passes with the flag set before the body is moved by hand, so its earlier speed has
    // the chance to show if it were still applied.
    h.Step();
    body.transform().SetPosition({0, 2, 0});
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(body.transform().position().y, 2.f);
}

TEST(PhysicsBodies, BodiesAddedAndRemovedAtRunTime) {
    Harness h;
    Load(h, std::string(kFloor) + R"(, {"name": "Padlock", "position": [0, 2, 0], "colliders": [{"shape": "box", "size": [0.2, 0.2, 0.2]}]})");
    auto& padlock = *h.FindAny("Padlock");
    h.StepSeconds(0.5);
    // A collider without a Rigidbody does not fall, whatever is beneath it.
    EXPECT_FLOAT_EQ(padlock.transform().position().y, 2.f);
    auto* body = padlock.AddComponent<engine::Rigidbody>();
    // The body is counted as soon as it is added, before a step has run.
    ASSERT_EQ(PhysicsOf(h).bodyCount(), 1u);
    h.StepSeconds(1.0);
    EXPECT_NEAR(padlock.transform().position().y, 0.1f, 0.03f);
    // Destroys the component and not the object: the padlock keeps its collider and must hang in
    // the air again. The step after it is needed because destruction lands at the end of the
    // frame.
    h.world().Destroy(body);
    h.Step();
    EXPECT_EQ(PhysicsOf(h).bodyCount(), 0u);
    padlock.transform().SetPosition({0, 2, 0});
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(padlock.transform().position().y, 2.f);
}

// ------------------------------------------------------------ the character

TEST(CharacterMotion, StandsOnARampAndSlidesAlongAWall) {
    Harness h;
    // A turn of -20 degrees about x lifts the ramp's far end, so walking along +z goes uphill. The
    // walker starts 0.3 m above its standing height of 0.9, half of 1.8.
    Load(h, std::string(kFloor) + R"(,
        {"name": "Ramp", "position": [0, 0.5, 6], "rotation": [-20, 0, 0], "colliders": [{"shape": "box", "size": [4, 0.2, 8]}]},
        {"name": "Wall", "position": [3, 1.5, 0], "colliders": [{"shape": "box", "size": [0.2, 3, 40]}]},
        {"name": "FPSController", "tag": "Player", "position": [0, 1.2, 0],
         "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8}]})");
    auto& walker = Get<engine::CharacterController>(h, "FPSController");
    auto& t = walker.transform();
    // Settle onto the floor.
    for (int i = 0; i < 10; ++i) walker.Move({0, -0.1f, 0});
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(t.position().y, 0.9f, 0.05f);
    // Up the ramp: still grounded, higher than the floor.
    for (int i = 0; i < 100; ++i) {
        // 100 moves of 0.08 m are 8 m along z, enough to get well onto the ramp, whose middle is
        // at z = 6.
        walker.Move({0, -0.05f, 0.08f});
        h.Step();
    }
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_GT(t.position().y, 1.5f);
    EXPECT_GT(t.position().z, 7.f);
    // Into the wall at a slant: x stops at the wall, z keeps going.
    t.SetPosition({0, 0.92f, -10});
    for (int i = 0; i < 100; ++i) walker.Move({0.05f, -0.05f, 0.05f});
    // Unhindered, x would reach 5. The wall's face is at 3 - 0.1 = 2.9 and the radius takes off
    // another 0.4, which leaves 2.5. Along z the full 5 m are covered, from -10 to -5, so the wall
    // takes nothing from the motion beside it.
    EXPECT_NEAR(t.position().x, 3.f - 0.1f - 0.4f, 0.05f);
    EXPECT_NEAR(t.position().z, -5.f, 0.1f);
    // The flags describe the last move, which still pressed against the wall.
    EXPECT_TRUE(walker.collisionFlags() & engine::CollisionSides);
}

TEST(CharacterMotion, ClimbsASmallStepButNotAHighOne) {
    Harness h;
    Load(h, std::string(kFloor) + R"(,
        {"name": "Step", "position": [0, 0.1, 3], "colliders": [{"shape": "box", "size": [2, 0.2, 2]}]},
        {"name": "Crate", "position": [5, 0.5, 3], "colliders": [{"shape": "box", "size": [2, 1, 2]}]},
        {"name": "FPSController", "position": [0, 0.91, 0],
         "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8, "stepOffset": 0.3}]})");
    auto& walker = Get<engine::CharacterController>(h, "FPSController");
    auto& t = walker.transform();
    walker.Move({0, -0.1f, 0});
    // 50 moves of 0.05 m end at z = 2.5, on the step that begins at z = 2. The step is 0.2 high,
    // under the stepOffset of 0.3, so the capsule's middle rises from 0.9 to 1.1.
    for (int i = 0; i < 50; ++i) walker.Move({0, -0.1f, 0.05f});
    EXPECT_NEAR(t.position().y, 1.1f, 0.05f);
    t.SetPosition({5, 0.91f, 0});
    walker.Move({0, -0.1f, 0});
    for (int i = 0; i < 50; ++i) walker.Move({0, -0.1f, 0.05f});
    // The crate is 1 m high, too much for the step offset. Its face is at z = 2 and the walker
    // stays 0.4 before it, still at floor height.
    EXPECT_NEAR(t.position().z, 2.f - 0.4f, 0.05f);
    EXPECT_NEAR(t.position().y, 0.9f, 0.05f);
}

// A doorway exactly as high as the body plus one step: the step's lift must
// not wedge the top of the capsule under the lintel.
TEST(CharacterMotion, WalksUnderALintelAsHighAsTheBodyPlusAStep) {
    Harness h;
    // The lintel's lower edge is at 2.35 - 0.25 = 2.1, which is the height of 1.8 plus the step
    // offset of 0.3.
    Load(h, std::string(kFloor) + R"(,
        {"name": "Lintel", "position": [0, 2.35, 3], "colliders": [{"shape": "box", "size": [4, 0.5, 0.2]}]},
        {"name": "FPSController", "position": [0, 0.91, 0],
         "components": [{"type": "CharacterController", "radius": 0.35, "height": 1.8, "stepOffset": 0.3}]})");
    auto& walker = Get<engine::CharacterController>(h, "FPSController");
    auto& t = walker.transform();
    walker.Move({0, -0.1f, 0});
    for (int i = 0; i < 120; ++i) walker.Move({0, -0.1f, 0.05f});
    // 120 moves of 0.05 m make 6 m; getting there in full means that the lintel at z = 3 cost no
    // distance at all.
    EXPECT_NEAR(t.position().z, 6.f, 0.05f);
    EXPECT_NEAR(t.position().y, 0.9f, 0.05f);
}

TEST(CharacterMotion, SwitchedOffItTeleportsAndTriggersSeeItArrive) {
    Harness h;
    Load(h, std::string(kFloor) + kWalkerAndZone);
    auto& walker = Get<engine::CharacterController>(h, "FPSController");
    h.Step();
    walker.SetEnabled(false);
    EXPECT_EQ(walker.Move({0, 0, 1}), engine::CollisionNone);  // nothing moves a switched-off walker
    walker.transform().SetPosition({0, 1.01f, 5});
    walker.SetEnabled(true);
    h.StepSeconds(0.1);
    // The position set while the controller was off has to survive switching it on, with no jump
    // back to where it was last active.
    EXPECT_FLOAT_EQ(walker.transform().position().z, 5.f);
    EXPECT_EQ(Get<ContactLog>(h, "Zone").Count("TriggerEnter:FPSController/Player"), 1);
    // Crouching: a lower capsule passes under a beam.
    walker.SetHeight(1.0f);
    walker.Move({0, -0.5f, 0});
    // Half of the new height: the lowered capsule stands on the floor with its middle at 0.5
    // instead of 0.9.
    EXPECT_NEAR(walker.transform().position().y, 0.5f, 0.05f);
}

// ------------------------------------------------------------ picking

TEST(PointerPicking, ThePressedColliderGetsPressAndRelease) {
    Harness h;
    // The zone hangs between the eye and the door, on the Ignore Raycast layer, so a press has to
    // reach past it to the door.
    Load(h, R"({"name": "Eye", "position": [0, 1, 0], "components": [{"type": "Camera"}]},
              {"name": "Door", "position": [0, 1, 4], "colliders": [{"shape": "box"}], "components": [{"type": "ContactLog"}]},
              {"name": "Zone", "layer": "Ignore Raycast", "position": [0, 1, 2], "colliders": [{"shape": "box", "trigger": true}]})");
    auto* router = h.world().system<engine::PointerRouter>();
    ASSERT_NE(router, nullptr);
    const engine::Vec2 centre = router->screenSize * 0.5f;
    // Posted events wait for the next step to be delivered, so each one is followed by its own
    // step.
    router->Post({engine::PointerEvent::Kind::Press, centre, 0});
    h.Step();
    router->Post({engine::PointerEvent::Kind::Release, {0, 0}, 0});  // released elsewhere: still the door's
    h.Step();
    router->Post({engine::PointerEvent::Kind::Press, {0, 0}, 0});  // the corner sees nothing
    h.Step();
    // The whole list is compared, so the third press, in the empty corner, must have added nothing
    // to it.
    EXPECT_EQ(Get<ContactLog>(h, "Door").seen, (std::vector<std::string>{"PointerDown", "PointerUp"}));
}

}  // namespace

// ------------------------------------------------------------ shape changes before a query

// One behaviour resizes a collider (or makes a trigger of it) in its Update;
// another, later in the same frame, casts in its own.
namespace physicstest {
class Resizer : public engine::Behaviour {
    OLDHOUSE_TYPE(Resizer)
public:
    engine::Vec3 size{1.f, 2.f, 0.2f};  // as the scene builds it
    bool trigger = false;
    // Writes both fields each frame, changed or not. The test only sets size and trigger here, and
    // they reach the collider in the next Update.
    void Update() override {
        auto* box = gameObject().GetComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
    }
};
OLDHOUSE_REGISTER(Resizer)

class Caster : public engine::Behaviour {
    OLDHOUSE_TYPE(Caster)
public:
    bool rayHit = false, sphereHit = false;
    // Casts within Update, before the frame's physics step. The ray ignores triggers; the sphere
    // check passes no such option and is expected to count them.
    void Update() override {
        auto& physics = engine::Physics::Of(world());
        rayHit = physics.Raycast({2, 0, 0}, {0, 0, 1}, 10.f, engine::kAllLayers, engine::QueryTriggers::Ignore).has_value();
        sphereHit = physics.CheckSphere({0, 0, 5}, 0.2f);
    }
};
OLDHOUSE_REGISTER(Caster)
}  // namespace physicstest

TEST(PhysicsQueries, QueriesSeeShapeFieldsChangedEarlierInTheFrame) {
    struct Case {
        const char* what;
        Vec3 size;
        bool trigger;
        bool rayHits;     // along z at x = 2: only a wide box is in the way
        bool sphereHits;  // a small ball at the box's centre: any box there, trigger or not
    };
    // A box 6 m wide reaches x = 3 and blocks the ray at x = 2. The 0.1 m box is smaller than the
    // ball of radius 0.2 at its centre, so the two still overlap. As a trigger the wide box is
    // skipped by the ray but found by the ball.
    const Case cases[] = {
        {"a box grown wide", {6, 2, 0.2f}, false, true, true},
        {"a box shrunk away from the centre ball", {0.1f, 0.1f, 0.1f}, false, false, true},
        {"a wide box made a trigger", {6, 2, 0.2f}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // The door is listed before the eyes; the test needs the resize to run ahead of the casts
        // within the frame.
        Load(h, R"({"name": "Door", "position": [0, 0, 5], "colliders": [{"shape": "box", "size": [1, 2, 0.2]}],
                    "components": [{"type": "Resizer"}]},
                   {"name": "Eyes", "components": [{"type": "Caster"}]})");
        h.Step();
        auto& caster = *h.FindAny("Eyes")->GetComponent<physicstest::Caster>();
        // The box as loaded reaches only to x = 0.5, so a hit here would mean that the ray at x =
        // 2 could not show the change.
        ASSERT_FALSE(caster.rayHit);
        auto& resizer = *h.FindAny("Door")->GetComponent<physicstest::Resizer>();
        resizer.size = c.size;
        resizer.trigger = c.trigger;
        h.Step();  // the resize and the casts in one frame's Update, before its physics step
        EXPECT_EQ(caster.rayHit, c.rayHits);
        EXPECT_EQ(caster.sphereHit, c.sphereHits);
    }
}

TEST(PhysicsQueries, ACollidersFieldsSetRightAfterItIsAddedReachTheFirstQuery) {
    Harness h;
    Load(h, R"({"name": "Ground"})");
    engine::GameObject* wall = h.world().CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 5});
    wall->AddComponent<engine::BoxCollider>()->SetSize({8, 3, 0.2f});  // built at the default 1 m, then sized
    // The ray passes 3.5 m to the side and 1.2 m up: inside the 8 x 3 m wall, which reaches 4 and
    // 1.5, but far outside a box of the default size.
    EXPECT_TRUE(PhysicsOf(h).Raycast({3.5f, 1.2f, 0}, {0, 0, 1}, 10.f));
}

// Code that changes a shape and casts again in the same turn (a door resized
// and checked at once, a crouch followed by a sight ray) must see each change.
namespace physicstest {
class OneTurn : public engine::Behaviour {
    OLDHOUSE_TYPE(OneTurn)
public:
    std::function<void()> run;  // runs once, inside one Update
    void Update() override {
        // Empties run before calling it, so it does not repeat in the next frame, and a callable
        // that sets run again does not have its new value wiped.
        if (auto once = std::exchange(run, nullptr)) once();
    }
};
OLDHOUSE_REGISTER(OneTurn)
}  // namespace physicstest

TEST(PhysicsQueries, EveryShapeChangeReachesTheNextQueryInTheSameTurn) {
    struct Case {
        const char* what;
        const char* thing;  // the object "Thing", standing at (0, 0, 5)
        std::function<void(Harness&, bool)> set;  // false: the first value, true: the second
        Vec3 from;  // a ray and a thin sphere cast go along +z from here
        bool hitsFirst, hitsSecond;
    };
    // Each ray passes between the two shapes. A capsule of height 2 ends at y = 1, under the ray
    // at y = 2, while one of height 8 reaches 4. For the mesh row the point (0.45, 0.45) lies
    // inside the box's square face, but 0.64 m from the middle, outside a sphere of radius 0.5.
    const Case cases[] = {
        {"a box's size", R"("colliders": [{"shape": "box"}])",
         [](Harness& h, bool b) { Get<engine::BoxCollider>(h, "Thing").SetSize(b ? Vec3(6, 1, 1) : Vec3(1)); },
         {2, 0, 0}, false, true},
        {"a sphere's radius", R"("colliders": [{"shape": "sphere"}])",
         [](Harness& h, bool b) { Get<engine::SphereCollider>(h, "Thing").SetRadius(b ? 3.f : 0.5f); },
         {2, 0, 0}, false, true},
        {"a capsule's radius", R"("colliders": [{"shape": "capsule", "height": 8}])",
         [](Harness& h, bool b) { Get<engine::CapsuleCollider>(h, "Thing").SetRadius(b ? 3.f : 0.5f); },
         {2, 0, 0}, false, true},
        {"a capsule's height", R"("colliders": [{"shape": "capsule"}])",
         [](Harness& h, bool b) { Get<engine::CapsuleCollider>(h, "Thing").SetHeight(b ? 8.f : 2.f); },
         {0, 2, 0}, false, true},
        {"a walking capsule's height", R"("components": [{"type": "CharacterController"}])",
         [](Harness& h, bool b) { Get<engine::CharacterController>(h, "Thing").SetHeight(b ? 8.f : 2.f); },
         {0, 2, 0}, false, true},
        {"a collider's centre", R"("colliders": [{"shape": "box"}])",
         [](Harness& h, bool b) { Get<engine::BoxCollider>(h, "Thing").SetCenter(b ? Vec3(2, 0, 0) : Vec3(0)); },
         {2, 0, 0}, false, true},
        {"the trigger flag (the casts ignore triggers)", R"("colliders": [{"shape": "box"}])",
         [](Harness& h, bool b) { Get<engine::BoxCollider>(h, "Thing").SetTrigger(b); },
         {0, 0, 0}, true, false},
        {"the mesh a mesh collider takes", R"("mesh": {"shape": "box"}, "colliders": [{"shape": "mesh"}])",
         [](Harness& h, bool b) { Get<engine::MeshRenderer>(h, "Thing").SetShape(b ? "sphere" : "box"); },
         {0.45f, 0.45f, 0}, true, false},
        {"the object's scale", R"("colliders": [{"shape": "box"}])",
         [](Harness& h, bool b) { h.FindAny("Thing")->transform().SetLocalScale(b ? Vec3(6, 1, 1) : Vec3(1)); },
         {2, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        Load(h, std::string(R"({"name": "Thing", "position": [0, 0, 5], )") + c.thing + R"(},
                   {"name": "Code", "components": [{"type": "OneTurn"}]})");
        // Lets the thing settle in the world at its loaded shape, so the changes below act on a
        // collider that is already in use.
        h.Step();
        auto& physics = PhysicsOf(h);
        std::vector<std::pair<bool, bool>> seen;  // ray, sphere cast
        auto cast = [&] {
            const auto ignore = engine::QueryTriggers::Ignore;
            // The sphere is only 1 cm in radius, so it should agree with the ray; the pair shows
            // whether both kinds of query saw the change.
            seen.emplace_back(physics.Raycast(c.from, {0, 0, 1}, 10.f, engine::kAllLayers, ignore).has_value(),
                              physics.SphereCast(c.from, 0.01f, {0, 0, 1}, 10.f, engine::kAllLayers, ignore).has_value());
        };
        // Captures locals by reference, which is sound because the step below runs it while they
        // are still alive.
        h.FindAny("Code")->GetComponent<physicstest::OneTurn>()->run = [&] {
            // Going back to the first value catches a query that refreshes the shape once in a
            // turn and then keeps using it.
            for (bool second : {false, true, false}) {
                c.set(h, second);
                cast();
            }
        };
        h.Step();
        const std::vector<std::pair<bool, bool>> expected = {
            {c.hitsFirst, c.hitsFirst}, {c.hitsSecond, c.hitsSecond}, {c.hitsFirst, c.hitsFirst}};
        EXPECT_EQ(seen, expected) << "first value, second, first again; each as (ray, sphere cast)";
    }
}
