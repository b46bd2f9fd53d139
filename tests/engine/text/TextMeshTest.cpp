// 3D text: where the block sits around the object's origin, and its size.
#include "engine/text/TextMesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Starts inside out, so that the first quad sets both corners.
struct Extent {
    Vec2 min{1e9f}, max{-1e9f};
};
Extent ExtentOf(const std::vector<TextQuad3D>& quads) {
    Extent e;
    for (const auto& q : quads) {
        e.min = glm::min(e.min, q.min);
        e.max = glm::max(e.max, q.max);
    }
    return e;
}

}  // namespace

TEST(TextMeshTest, AnchorPutsThatPointOfTheBlockAtTheOrigin) {
    const struct {
        const char* anchor;
        // y points up here: with UpperLeft at the origin the block runs right and down, so its
        // centre has positive x and negative y. Zero means centred on that axis.
        Vec2 expectedCenterSign;  // which side of the origin the block's centre lies on
    } cases[] = {
        {"UpperLeft", {1, -1}},
        {"MiddleCenter", {0, 0}},
        {"LowerRight", {-1, 1}},
    };
    for (const auto& c : cases) {
        TextMesh mesh;
        mesh.text = "Skull 3";
        mesh.characterSize = 0.1f;
        mesh.anchor = c.anchor;
        std::vector<TextQuad3D> quads;
        TextMeshQuads(mesh, quads);
        ASSERT_FALSE(quads.empty());
        const Extent e = ExtentOf(quads);
        const Vec2 center = (e.min + e.max) * 0.5f;
        const Vec2 size = e.max - e.min;
        for (int axis = 0; axis < 2; ++axis) {
            const float sign = c.expectedCenterSign[axis];
            // An exact anchor would put the centre half the block's size from the origin. The
            // limits of 0.3 and 0.2 leave room for the space around the letters: a block 10 wide
            // needs its centre beyond 3, or within 2 when centred.
            if (sign == 0) EXPECT_NEAR(center[axis], 0.f, size[axis] * 0.2f) << c.anchor << " axis " << axis;
            else EXPECT_GT(center[axis] * sign, size[axis] * 0.3f) << c.anchor << " axis " << axis;
        }
        EXPECT_EQ(quads.front().color, mesh.color);
        EXPECT_NE(quads.front().page, nullptr);
    }
}

TEST(TextMeshTest, CharacterSizeScalesTheWholeText) {
    TextMesh mesh;
    mesh.text = "EXIT";
    std::vector<TextQuad3D> small, large;
    mesh.characterSize = 0.1f;
    TextMeshQuads(mesh, small);
    mesh.characterSize = 0.2f;
    TextMeshQuads(mesh, large);
    const Extent a = ExtentOf(small), b = ExtentOf(large);
    EXPECT_NEAR((b.max.x - b.min.x) / (a.max.x - a.min.x), 2.f, 0.01f);
    // One em is characterSize × fontSize / 10: capitals are a good part of it.
    EXPECT_GT(a.max.y - a.min.y, 0.1f * 13 / 10 * 0.5f);
    // fontSize is left at its default, which the 13 has to match. One em is then 0.13, so the
    // capitals must be between 0.065 and 0.13 high.
    EXPECT_LT(a.max.y - a.min.y, 0.1f * 13 / 10);
}
