// The renderer on a real GL context (run under a virtual display): what lands
// in the pixels for quads, layers, fog, far clipping, lights and monitors.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/core/Quad2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/text/TextMesh.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

using Rgb = std::array<int, 3>;

class RenderPixelsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        WindowOptions o;
        o.width = 320;
        o.height = 180;
        o.vsync = false;
        window_ = Window::Open(o, error).release();
        if (window_) renderer_ = Renderer::Create(*window_, error).release();
        openError_ = error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_ && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(window_ && renderer_) << openError_;
        h_.world().AddSystem(renderer_);
        h_.world().headless = false;
    }
    void TearDown() override {
        if (renderer_) h_.world().RemoveSystem(renderer_);
    }

    // Loads the objects under a camera at the origin looking along +Z, with flat
    // white ambient so a surface shows exactly its colour, and draws one frame.
    void Draw(const std::string& objects, const std::string& render = R"("ambient": [1, 1, 1])", const std::string& camera = "") {
        const std::string scene = R"({ "settings": { "render": { )" + render + R"( } }, "objects": [
            { "name": "Eye", "components": [ { "type": "Camera", "background": [0, 0, 0, 1] )" + camera + R"( } ] } )" +
                                  (objects.empty() ? "" : ", " + objects) + "] }";
        ASSERT_TRUE(Loaded(h_.LoadSceneJson(scene)));
        h_.Step(1);
    }
    void Redraw() { h_.Step(1); }

    static Rgb Pixel(int x, int y) {
        uint8_t p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static Rgb Centre() { return Pixel(160, 90); }
    // Where the frame is mostly green (text drawn in green over a dark or red background).
    struct GreenMass {
        int count = 0;
        Vec2 centre{0.f};  // of the green pixels
        Vec2 boxCentre{0.f};  // of their bounding box
    };
    static GreenMass Green() {
        std::vector<uint8_t> p(320 * 180 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 320, 180, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        GreenMass m;
        Vec2 sum{0.f}, lo{1e9f}, hi{-1e9f};
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) {
                const uint8_t* c = &p[static_cast<size_t>((y * 320 + x) * 4)];
                if (c[1] < 128 || c[1] < c[0] + 64) continue;
                ++m.count;
                sum += Vec2(x, y);
                lo = glm::min(lo, Vec2(x, y));
                hi = glm::max(hi, Vec2(x, y));
            }
        if (m.count) {
            m.centre = sum / static_cast<float>(m.count);
            m.boxCentre = (lo + hi) * 0.5f;
        }
        return m;
    }

    Harness h_;
    static Window* window_;
    static Renderer* renderer_;
    static std::string openError_;
};
Window* RenderPixelsTest::window_ = nullptr;
Renderer* RenderPixelsTest::renderer_ = nullptr;
std::string RenderPixelsTest::openError_;

void ExpectNear(const Rgb& got, const Rgb& want, int tolerance = 3) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[static_cast<size_t>(i)], want[static_cast<size_t>(i)], tolerance)
        << "got " << got[0] << "," << got[1] << "," << got[2] << " want " << want[0] << "," << want[1] << "," << want[2];
}

constexpr const char* kRedWall =
    R"({ "name": "Wall", "position": [0, 0, 5], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 0, 0, 1] } })";

struct TestQuads final : QuadSource {
    std::vector<Quad2D> quads;
    void CollectQuads(const Vec2&, std::vector<Quad2D>& out) override { out.insert(out.end(), quads.begin(), quads.end()); }
};

}  // namespace

TEST_F(RenderPixelsTest, QuadsDrawByOrderBlendAndFollowTheirBitmaps) {
    TestQuads source;
    Bitmap picture{1, 1, {0, 255, 0, 255}, 1};
    Quad2D blue{{0, 0}, {100, 100}};
    blue.color = {0, 0, 1, 1};
    blue.order = 2;
    Quad2D red = blue;  // same place, listed later but ordered below
    red.color = {1, 0, 0, 1};
    red.order = 1;
    Quad2D veil{{50, 0}, {100, 100}};
    veil.color = {1, 1, 1, 0.5f};
    veil.order = 3;
    Quad2D pictured{{200, 0}, {250, 50}};
    pictured.bitmap = &picture;
    source.quads = {blue, red, veil, pictured};
    renderer_->AddQuadSource(&source);

    Draw("");
    ExpectNear(Pixel(20, 20), {0, 0, 255});      // the higher order is in front
    ExpectNear(Pixel(70, 20), {128, 128, 255});  // half a white veil over it
    ExpectNear(Pixel(220, 20), {0, 255, 0});     // the bitmap's pixels
    ExpectNear(Pixel(300, 150), {0, 0, 0});      // nothing drawn there

    picture.rgba = {255, 255, 0, 255};
    ++picture.version;
    Redraw();
    ExpectNear(Pixel(220, 20), {255, 255, 0});  // a new version goes up again
    renderer_->RemoveQuadSource(&source);
}

TEST_F(RenderPixelsTest, QuadsOfEqualOrderKeepTheOrderTheyCameIn) {
    // Two sources, each with two quads at one order: the later quad, and the later source, in front.
    TestQuads first, second;
    Quad2D red{{0, 0}, {100, 100}};
    red.color = {1, 0, 0, 1};
    Quad2D green = red;
    green.color = {0, 1, 0, 1};
    Quad2D blue{{50, 0}, {150, 100}};
    blue.color = {0, 0, 1, 1};
    first.quads = {red, green};
    second.quads = {blue};
    for (int i = 0; i < 40; ++i) first.quads.push_back(red), first.quads.push_back(green);  // enough to shuffle an unstable sort
    renderer_->AddQuadSource(&first);
    renderer_->AddQuadSource(&second);
    Draw("");
    ExpectNear(Pixel(20, 20), {0, 255, 0});
    ExpectNear(Pixel(120, 20), {0, 0, 255});
    ExpectNear(Pixel(70, 20), {0, 0, 255});
    renderer_->RemoveQuadSource(&second);
    renderer_->RemoveQuadSource(&first);
}

// A big green "L" (one em is 2 units) 5 m ahead, and what may stand in front of it.
constexpr const char* kSign =
    R"({ "name": "Sign", "position": [0, 0, 5], "components": [ { "type": "TextMesh", "text": "L", "fontSize": 20,
         "characterSize": 1, "anchor": "MiddleCenter", "color": [0, 1, 0, 1] } ] })";

TEST_F(RenderPixelsTest, TextStandsInTheWorldTheRightWayUpAndHidesBehindWalls) {
    Draw(kSign);
    const GreenMass sign = Green();
    ASSERT_GT(sign.count, 200);
    EXPECT_NEAR(sign.boxCentre.x, 160.f, 12.f);  // anchored at its middle on the object
    EXPECT_NEAR(sign.boxCentre.y, 90.f, 20.f);
    // An "L" is heavier left (the stem) and low (the foot): neither mirrored nor upside down.
    EXPECT_LT(sign.centre.x, sign.boxCentre.x - 2.f);
    EXPECT_LT(sign.centre.y, sign.boxCentre.y - 2.f);

    // It blends over the wall behind it and disappears behind one in front of it.
    Draw(std::string(kSign) + R"(, { "name": "Back", "position": [0, 0, 8], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 0, 0, 1] } })");
    EXPECT_NEAR(Green().count, sign.count, sign.count / 10);
    Draw(std::string(kSign) + R"(, { "name": "Front", "position": [0, 0, 3], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 0, 0, 1] } })");
    EXPECT_EQ(Green().count, 0);

    // Switched off, or emptied at run time, there is nothing to draw.
    Draw(kSign);
    h_.Find("Sign")->GetComponent<TextMesh>()->SetText("");
    Redraw();
    EXPECT_EQ(Green().count, 0);
    EXPECT_EQ(renderer_->lastFrame().glyphs, 0);
}

TEST_F(RenderPixelsTest, HeldItemsOnTheFpsLayerShowThroughWalls) {
    Draw(std::string(kRedWall) + R"(,
        { "name": "Held", "layer": "FPS", "position": [0, 0, 8], "mesh": { "shape": "box", "color": [0, 1, 0, 1] } },
        { "name": "Hidden", "position": [0, 3, 8], "mesh": { "shape": "box", "color": [0, 0, 1, 1] } })");
    ExpectNear(Centre(), {0, 255, 0});
    h_.Find("Held")->SetActive(false);
    Redraw();
    ExpectNear(Centre(), {255, 0, 0});
}

TEST_F(RenderPixelsTest, FogAndTheViewDistanceHideFarThings) {
    // Fully fogged at 5: the wall at 5 shows the fog colour.
    Draw(kRedWall, R"("ambient": [1, 1, 1], "fog": { "start": 1, "end": 4, "color": [0, 0, 1] })");
    ExpectNear(Centre(), {0, 0, 255});
    // Half way into the fog: half the wall, half the fog.
    Draw(kRedWall, R"("ambient": [1, 1, 1], "fog": { "start": 3, "end": 7, "color": [0, 0, 1] })");
    ExpectNear(Centre(), {134, 0, 121});  // the wall's face is 4.9 away: 52.5 % clear
    // Beyond the camera's far plane there is only the background.
    Draw(kRedWall, R"("ambient": [1, 1, 1])", R"(, "far": 4)");
    ExpectNear(Centre(), {0, 0, 0});
}

TEST_F(RenderPixelsTest, LightsColourTheRoomAndFollowRunTimeChanges) {
    Draw(R"({ "name": "Wall", "position": [0, 0, 5], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 1, 1, 1] } },
            { "name": "Bulb", "position": [0, 0, 3], "components": [ { "type": "Light", "color": [1, 0, 0, 1], "range": 10 } ] })",
         R"("ambient": [0, 0, 0])");
    const Rgb lit = Centre();
    EXPECT_GT(lit[0], 100);
    EXPECT_EQ(lit[1], 0);
    EXPECT_EQ(lit[2], 0);
    h_.Find("Bulb")->GetComponent<Light>()->color = {0, 0, 1, 1};
    Redraw();
    ExpectNear(Centre(), {0, 0, lit[0]});
    h_.Find("Bulb")->SetActive(false);
    Redraw();
    ExpectNear(Centre(), {0, 0, 0});
}

TEST_F(RenderPixelsTest, LightsBehindTheEyeLeaveRoomForOneInView) {
    // Eight bulbs just behind the eye, nearer than the green one ahead, reach nothing it sees.
    std::string bulbs;
    for (int i = 0; i < 8; ++i)
        bulbs += R"(, { "name": "Behind)" + std::to_string(i) + R"(", "position": [0, 0, -1.5], "components": [ { "type": "Light", "color": [1, 0, 0, 1], "range": 1 } ] })";
    Draw(R"({ "name": "Wall", "position": [0, 0, 5], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 1, 1, 1] } },
            { "name": "Bulb", "position": [0, 0, 3], "components": [ { "type": "Light", "color": [0, 1, 0, 1], "range": 10 } ] })" + bulbs,
         R"("ambient": [0, 0, 0])");
    const Rgb lit = Centre();
    EXPECT_GT(lit[1], 100);
    EXPECT_EQ(lit[0], 0);
}

TEST_F(RenderPixelsTest, ASpotLightsOnlyWhereItPoints) {
    struct Case { const char* rotation; bool lit; };
    for (const Case& c : {Case{"[0, 0, 0]", true}, Case{"[0, 180, 0]", false}, Case{"[0, 60, 0]", false}}) {
        Draw(std::string(R"({ "name": "Wall", "position": [0, 0, 5], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 1, 1, 1] } },
            { "name": "Spot", "position": [0, 0, 3], "rotation": )") + c.rotation +
                 R"(, "components": [ { "type": "Light", "lightType": "spot", "spotAngle": 60, "color": [1, 1, 1, 1], "range": 10 } ] })",
             R"("ambient": [0, 0, 0])");
        if (c.lit) EXPECT_GT(Centre()[0], 100) << c.rotation;
        else ExpectNear(Centre(), {0, 0, 0});
    }
}

TEST_F(RenderPixelsTest, AGlowingSurfaceShowsInTheDark) {
    Draw(R"({ "name": "Wall", "position": [0, 0, 5], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 0.5, 0, 1], "glow": 0.4 } })",
         R"("ambient": [0, 0, 0])");
    ExpectNear(Centre(), {102, 51, 0});
}

TEST_F(RenderPixelsTest, AMonitorShowsWhatItsCameraSees) {
    Draw(R"({ "name": "Watcher", "position": [0, 100, 0],
              "components": [ { "type": "Camera", "depth": 10, "background": [0, 1, 0, 1] },
                              { "type": "RenderTarget", "texture": "yard", "width": 32, "height": 32 } ] },
            { "name": "Screen", "position": [0, 0, 5], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 1, 1, 1] },
              "components": [ { "type": "RenderTargetView", "texture": "yard" } ] })");
    ExpectNear(Centre(), {0, 255, 0});  // the watcher's background, though it has the higher depth
    // Switched off, the screen keeps the last picture.
    h_.Find("Watcher")->GetComponent<Camera>()->backgroundColor = {1, 0, 1, 1};
    h_.Find("Watcher")->GetComponent<Camera>()->SetEnabled(false);
    Redraw();
    ExpectNear(Centre(), {0, 255, 0});
}

// The office monitors' rhythm: a camera on for one frame now and then. The
// screen shows what the camera saw in that frame (a lit object, not just its
// background) and keeps it while the camera is off, even after the object goes.
TEST_F(RenderPixelsTest, AMonitorKeepsTheSnapshotItsCameraTookInOneFrame) {
    Draw(R"({ "name": "Watcher", "position": [0, 100, 0],
              "components": [ { "type": "Camera", "enabled": false, "background": [0, 0, 0, 1] },
                              { "type": "RenderTarget", "texture": "snapshot", "width": 32, "height": 32 } ] },
            { "name": "Shed", "position": [0, 100, 3], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [0, 0, 1, 1] } },
            { "name": "Screen", "position": [0, 0, 5], "scale": [20, 20, 0.2], "mesh": { "shape": "box", "color": [1, 1, 1, 1] },
              "components": [ { "type": "RenderTargetView", "texture": "snapshot" } ] })");
    ExpectNear(Centre(), {255, 255, 255});  // nothing drawn into it yet: the screen's own colour
    h_.Find("Watcher")->GetComponent<Camera>()->SetEnabled(true);
    Redraw();
    h_.Find("Watcher")->GetComponent<Camera>()->SetEnabled(false);
    h_.Find("Shed")->SetActive(false);
    Redraw();
    ExpectNear(Centre(), {0, 0, 255});
}

TEST_F(RenderPixelsTest, ARenderScaleStretchesTheWorldOverTheWindowAndKeepsTheUiSharp) {
    TestQuads source;
    Quad2D panel{{0, 0}, {101, 100}};
    panel.color = {0, 0, 1, 1};
    source.quads = {panel};
    renderer_->AddQuadSource(&source);
    Draw(std::string(kRedWall) + R"(,
        { "name": "Held", "layer": "FPS", "position": [0, 0, 8], "mesh": { "shape": "box", "color": [0, 1, 0, 1] } })");
    h_.world().system<RenderSettings>()->renderScale = 0.5f;
    Redraw();
    // The half-size picture covers the whole window, not its lower-left quarter.
    ExpectNear(Pixel(310, 170), {255, 0, 0});
    ExpectNear(Pixel(200, 20), {255, 0, 0});
    ExpectNear(Centre(), {0, 255, 0});  // held items still over the wall
    // The UI is drawn after, at full size: its edge falls on the exact pixel.
    ExpectNear(Pixel(100, 50), {0, 0, 255});
    ExpectNear(Pixel(101, 50), {255, 0, 0});
    renderer_->RemoveQuadSource(&source);
}
