// The drawing maths: the matrices the GPU gets must put things where
// Camera::WorldToScreenPoint (and so picking) says they are, and fog must fade linearly.
#include "engine/core/Camera.h"
#include "engine/core/PrimitiveMesh.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/CoarseMesh.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Pose {
    Vec3 position;
    Vec3 euler;
    float fov;
};

// The World owns the new object, so the returned reference lasts as long as `w` does. Nothing
// removes earlier cameras: the loop over kPoses ends with four "Eye" objects in one World.
Camera& MakeCamera(World& w, const Pose& pose) {
    GameObject* go = w.CreateObject("Eye");
    go->transform().SetPosition(pose.position);
    go->transform().SetEulerAngles(pose.euler);
    auto* c = go->AddComponent<Camera>();
    c->fieldOfView = pose.fov;
    // The frustum cases at depths 49, 52 and 60 are chosen around this far plane, so moving it
    // changes their expected answers.
    c->farClipPlane = 50.f;
    return *c;
}

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60},
    {{1, 1.7f, -5}, {15, 30, 0}, 60},
    {{-3, 2, 4}, {-20, 200, 0}, 45},
    {{0, 10, 0}, {80, 0, 0}, 90},
};
// These are offsets in the camera's own space, with z between 2 and 10. Positive z is ahead of the
// camera, and the depths stay well short of the far plane at 50.
const Vec3 kPoints[] = {{0, 0, 5}, {1, 2, 3}, {-2, 0.5f, 8}, {4, -1, 2}, {0.3f, 1.7f, 10}};

}  // namespace

TEST(RenderMathTest, MatricesPutPointsWhereTheCameraSaysTheyAre) {
    const Vec2 screen{1280, 720};
    World w;
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(w, pose);
        const Mat4 vp = ViewProjection(cam, screen.x / screen.y);
        // Taken by value, because the body turns the offset into a world position for this pose
        // and kPoints must stay as it is for the next one.
        for (Vec3 p : kPoints) {
            // Put the point in front of this camera so both sides are defined.
            p = cam.transform().position() + cam.transform().rotation() * p;
            const Vec3 expected = cam.WorldToScreenPoint(p, screen);
            const Vec3 got = ProjectToScreen(vp, p, screen);
            // x and y are pixels and may differ by a twentieth of one; z is held to a tighter
            // 0.001.
            EXPECT_NEAR(got.x, expected.x, 0.05f) << "fov " << pose.fov;
            EXPECT_NEAR(got.y, expected.y, 0.05f) << "fov " << pose.fov;
            EXPECT_NEAR(got.z, expected.z, 1e-3f) << "fov " << pose.fov;
        }
    }
}

TEST(RenderMathTest, OutsideFacesArriveClockwise) {
    // The renderer culls with clockwise front faces; check that a face turned to the eye is clockwise on screen.
    World w;
    Camera& cam = MakeCamera(w, {{0.3f, 0.2f, 4}, {0, 180, 0}, 60});  // in front of the box's +Z face, looking back
    const Vec2 screen{800, 600};
    const Mat4 vp = ViewProjection(cam, screen.x / screen.y);
    const MeshData& box = PrimitiveMesh("box");
    int seen = 0;
    for (size_t t = 0; t < box.indices.size(); t += 3) {
        const uint32_t i0 = box.indices[t], i1 = box.indices[t + 1], i2 = box.indices[t + 2];
        // Picks the +Z face by the normal of a triangle's first corner, so faces turned away from
        // the camera are not judged.
        if (box.normals[i0].z < 0.99f) continue;
        const Vec2 a(ProjectToScreen(vp, box.positions[i0], screen)), b(ProjectToScreen(vp, box.positions[i1], screen)),
            c(ProjectToScreen(vp, box.positions[i2], screen));
        // Cross product of the edges a-b and a-c, twice the triangle's signed area. With y
        // pointing up, clockwise is negative: (0,0), (0,1), (1,0) gives 0*0 - 1*1 = -1.
        const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(signedArea, 0.f) << "triangle " << t / 3;
        ++seen;
    }
    // One box face is two triangles. Without this count the test would also pass if the normal
    // filter skipped everything.
    EXPECT_EQ(seen, 2);
}

TEST(RenderMathTest, FrustumKeepsWhatTheCameraCanSeeUpToTheFarPlane) {
    World w;
    Camera& cam = MakeCamera(w, {{0, 0, 0}, {0, 0, 0}, 60});  // far plane at 50
    const Frustum f(ViewProjection(cam, 16.f / 9.f));
    // The sphere at 49 ends at 49.5, inside the far plane; the one at 52 starts at 49, so it still
    // counts as visible. At depth 10 the view is about 10.3 wide to each side (tan 30° * 16/9 *
    // 10), which leaves x = 30 well outside.
    struct Case {
        Vec3 center;
        float radius;
        bool visible;
    } cases[] = {
        {{0, 0, 10}, 0.5f, true},    // straight ahead
        {{0, 0, -10}, 0.5f, false},  // behind
        {{0, 0, 49}, 0.5f, true},
        {{0, 0, 60}, 0.5f, false},   // beyond the view distance
        {{0, 0, 52}, 3.f, true},     // straddles the far plane
        {{30, 0, 10}, 0.5f, false},  // far off to the right
        {{0, 0, 0.1f}, 0.5f, true},  // around the eye
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.IntersectsSphere(c.center, c.radius), c.visible) << c.center.x << " " << c.center.z;
}

TEST(FogTest, FadesLinearlyFromStartToEnd) {
    Fog fog;
    fog.enabled = true;
    fog.start = 5.f;
    fog.end = 25.f;
    // Between start and end the visibility is (end - distance) / (end - start), so 10 gives 15 /
    // 20 = 0.75. Outside that range it is clamped to 1 or 0.
    const std::pair<float, float> cases[] = {{0.f, 1.f}, {5.f, 1.f}, {10.f, 0.75f}, {15.f, 0.5f}, {25.f, 0.f}, {100.f, 0.f}};
    for (auto [distance, visible] : cases) EXPECT_FLOAT_EQ(FogVisibility(fog, distance), visible) << distance;
    fog.enabled = false;
    // The same distance gave 0 while the fog was on.
    EXPECT_FLOAT_EQ(FogVisibility(fog, 100.f), 1.f);
}

TEST(CoarseMeshTest, FacesOutwardsAndKeepsTheSizeOfTheFullShape) {
    for (const char* shape : {"sphere", "capsule", "cylinder"}) {
        const MeshData& full = PrimitiveMesh(shape);
        const MeshData coarse = gl::CoarseMesh(shape);
        EXPECT_LE(coarse.indices.size(), full.indices.size() / 2) << shape;
        // Largest absolute coordinate on each axis. The zero start is a valid lower bound because
        // absolute values are compared.
        Vec3 fullHi(0.f), coarseHi(0.f);
        for (const Vec3& p : full.positions) fullHi = glm::max(fullHi, glm::abs(p));
        for (const Vec3& p : coarse.positions) coarseHi = glm::max(coarseHi, glm::abs(p));
        EXPECT_NEAR(coarseHi.y, fullHi.y, 1e-4f) << shape;
        // The wider of x and z is compared, since a ring with few corners may reach the full
        // radius on one axis alone: a hexagon with a corner at x = 1 gets to just 0.87 on z.
        EXPECT_NEAR(std::max(coarseHi.x, coarseHi.z), std::max(fullHi.x, fullHi.z), 1e-4f) << shape;
        for (size_t t = 0; t < coarse.indices.size(); t += 3) {
            const uint32_t a = coarse.indices[t], b = coarse.indices[t + 1], c = coarse.indices[t + 2];
            const Vec3 face = glm::cross(coarse.positions[b] - coarse.positions[a], coarse.positions[c] - coarse.positions[a]);
            // A triangle with no area has a cross product near zero, so the sign test below would
            // tell nothing about its winding.
            if (glm::length(face) < 1e-6f) continue;  // the slivers at a pole
            // The sum is not normalised, as just the sign of the dot product matters: positive
            // means the winding and the stored normals agree on which side is outside.
            const Vec3 outward = coarse.normals[a] + coarse.normals[b] + coarse.normals[c];
            EXPECT_GT(glm::dot(face, outward), 0.f) << shape << " triangle " << t / 3;
        }
    }
}
