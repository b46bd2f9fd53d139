// Transforms, Euler angles and the random source.
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {
// Compares each component by itself, not the distance. A failure is reported at these lines rather
// than at the caller's, and the test carries on.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(EulerTest, AnglesSurviveTheRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {80, 200, 300}, {350, 10, 0}, {10, 0, 170}};
    for (const Vec3& e : cases) {
        // Rotations are compared, not angles, because different angles can mean the same turn: 300
        // and -60 degrees, for example. A quaternion and its negative are the same rotation too,
        // so the dot product may be 1 or -1, hence the abs.
        const Quat q = EulerDegrees(e);
        const Quat back = EulerDegrees(ToEulerDegrees(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(EulerDegrees(0, 90, 0) * axis::Forward, axis::Right);  // a positive yaw turns right
    ExpectNear(EulerDegrees(-90, 0, 0) * axis::Forward, axis::Up);    // a negative pitch looks up
}

TEST(TransformTest, ChildFollowsItsParent) {
    World w;
    GameObject* parent = w.CreateObject("p");
    GameObject* child = w.CreateObject("c", parent);
    child->transform().SetLocalPosition({0, 0, 2});
    parent->transform().SetPosition({1, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    // The parent's yaw of 90 degrees turns the child's local (0, 0, 2) into (2, 0, 0); adding the
    // parent's (1, 0, 0) gives (3, 0, 0).
    ExpectNear(child->transform().position(), {3, 0, 0});
    ExpectNear(child->transform().forward(), axis::Right);

    // Setting a world position works back to a local one: (1, 5, 0) less the parent's (1, 0, 0) is
    // (0, 5, 0), and undoing the yaw leaves a point on the Y axis where it is.
    child->transform().SetPosition({1, 5, 0});
    ExpectNear(child->transform().localPosition(), {0, 5, 0});
    // Re-parenting keeps the world pose by default.
    child->transform().SetParent(nullptr);
    ExpectNear(child->transform().position(), {1, 5, 0});
    ExpectNear(child->transform().forward(), axis::Right);
}

// Hanging an object under its own child is ignored without an error: a stays a root and the
// existing link from b to a is untouched.
TEST(TransformTest, ParentingRefusesLoops) {
    World w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b", a);
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(b->Path(), "a/b");
}

TEST(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
    World w;
    GameObject* go = w.CreateObject("a");
    // The yaw makes the two possible meanings differ. Forward now lies along world X, so a turn
    // about the world's right axis would leave it there; only a turn about the object's own right
    // axis lifts it to up.
    go->transform().SetEulerAngles({0, 90, 0});
    go->transform().Rotate(axis::Right, -90.f);  // its own right axis is world -Z... pitch up
    ExpectNear(go->transform().forward(), axis::Up);
}

// With 2000 draws from three values, a reachable value is practically certain to turn up, so a set
// of three shows that both 0 and 2 can be drawn. An empty range gives its lower bound, and (-2,
// -1) holds only -2.
TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range
    EXPECT_EQ(r.Range(-2, -1), -2);
}

// a and b must be drawn in lockstep, as each call moves its generator on. Single draws of c may
// match by chance, so one difference in the hundred is enough.
TEST(RandomTest, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        // Float arguments pick the float range, where the upper bound itself is allowed, unlike in
        // the integer one.
        const float f = a.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
}
