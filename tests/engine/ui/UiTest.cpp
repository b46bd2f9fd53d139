// The screen UI, headless: rectangles under a scaled canvas, draw order, and
// what a click reaches (buttons, blocking layers, see-through groups).
#include "engine/core/Operations.h"
#include "engine/core/Pointer.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/testing/Harness.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiSystem.h"

#include "tests/support/LogCapture.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

using namespace engine;

namespace uitest {

// What a button in these scenes is bound to.
class ClickTarget : public Behaviour {
    OLDHOUSE_TYPE(ClickTarget)
public:
    int clicks = 0;
    void _Close() { ++clicks; }
};
// Scene JSON names the class and its method as the strings "ClickTarget" and "_Close", so both are
// registered under exactly those names. The binding test further down expects "_Close" in the list
// of operations the class offers.
OLDHOUSE_REGISTER(ClickTarget)
OLDHOUSE_OPERATION(ClickTarget, _Close)

}  // namespace uitest

namespace {

using uitest::ClickTarget;

// A HUD canvas with a close button bound to "Panel"'s ClickTarget._Close, and
// a second canvas ("Overlay", draw order 99) whose full-screen image starts inactive.
const char* kScene = R"({ "objects": [
  { "name": "Panel", "components": [ { "type": "ClickTarget" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 0 } ], "children": [
    { "name": "Close", "components": [
      { "type": "RectTransform", "sizeDelta": [200, 80] },
      { "type": "Image", "color": [0.2, 0.2, 0.2, 1] },
      { "type": "Button", "target": "Panel", "component": "ClickTarget", "operation": "_Close" } ],
      "children": [ { "name": "Label", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Text", "text": "Close", "fontSize": 24, "alignment": "MiddleCenter" } ] } ] } ] },
  { "name": "Overlay", "components": [ { "type": "Canvas", "sortingOrder": 99 } ], "children": [
    { "name": "Black", "active": false, "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": [0, 0, 0, 1] } ] } ] }
]})";

// Each test gets its own harness with kScene loaded and laid out, so it starts with zero clicks
// and with the overlay's "Black" still inactive.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(kScene)));
        // One frame lays the canvases out. Tests such as ButtonClickCallsTheBoundOperation click
        // at once, without a step of their own.
        h.Step();
    }
    int Clicks() { return h.Find("Panel")->GetComponent<ClickTarget>()->clicks; }
    UiSystem& ui() { return *h.world().system<UiSystem>(); }
    Harness h;
};

// Sees what reaches the world behind the UI.
struct WorldSpy : PointerHandler {
    int events = 0;
    // Returning true takes the event. A press and its release count as two, which is why the
    // blocking test expects 2 for a single tap.
    bool HandlePointer(World&, const PointerEvent&) override {
        ++events;
        return true;
    }
};

}  // namespace

// Each case puts one box on a canvas and compares its rectangle in screen pixels. On a 2560x1440
// screen the scale is 2: a 200x100 box becomes 400x200 around the centre (1280, 720), so it runs
// from 1080 to 1480 and from 620 to 820.
TEST(UiLayout, RectanglesFollowAnchorsPivotAndTheCanvasScale) {
    const struct {
        const char* name;
        Vec2 screen;
        const char* rect;  // the RectTransform's fields
        // The y axis runs upwards from the bottom edge. The top-left case hangs 20 below the top
        // of a 720 screen, so its upper edge is at 700 and its lower edge at 650.
        UiRect expected;   // screen pixels
    } cases[] = {
        {"centred at reference size", {1280, 720}, R"("sizeDelta": [200, 100])", {{540, 310}, {740, 410}}},
        {"centred on a screen twice as large", {2560, 1440}, R"("sizeDelta": [200, 100])", {{1080, 620}, {1480, 820}}},
        {"stretched with margins", {2560, 1440},
         R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40])", {{20, 40}, {2540, 1400}}},
        {"top-left corner, pivot top-left, offset", {1280, 720},
         R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 50], "anchoredPosition": [10, -20])",
         {{10, 650}, {110, 700}}},
        {"bottom strip", {1280, 720},
         R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60])", {{0, 0}, {1280, 60}}},
        // Twice as wide, as tall: half-way matching scales by 2^(0.5·1) ≈ 1.414.
        {"wide screen, half-way match", {2560, 720}, R"("sizeDelta": [100, 100])",
         {{1280 - 70.71f, 360 - 70.71f}, {1280 + 70.71f, 360 + 70.71f}}},
    };
    for (const auto& c : cases) {
        Harness h;
        // The layout follows the router's screen size, so it is set before the frame that computes
        // the rectangles.
        h.world().system<PointerRouter>()->screenSize = c.screen;
        const std::string scene = std::string(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
            "children": [ { "name": "Box", "components": [ { "type": "RectTransform", )") + c.rect + R"( } ] } ] } ] })";
        ASSERT_TRUE(Loaded(h.LoadSceneJson(scene))) << c.name;
        h.Step();
        const UiRect& r = h.Find("Canvas/Box")->GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.min.x, c.expected.min.x, 0.05f) << c.name;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 0.05f) << c.name;
        EXPECT_NEAR(r.max.x, c.expected.max.x, 0.05f) << c.name;
        EXPECT_NEAR(r.max.y, c.expected.max.y, 0.05f) << c.name;
    }
}

// The 400x200 panel is centred on 1280x720 and so covers 440..840 by 260..460. The 50x50 corner
// box has anchor and pivot at (1, 1), which puts its top-right corner on the panel's, at (840,
// 460).
TEST(UiLayout, ChildrenLayOutInTheirParentAndMoveWithItsTransform) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [400, 200] } ], "children": [
          { "name": "Corner", "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "pivot": [1, 1], "sizeDelta": [50, 50] } ] } ] } ] } ] })")));
    h.Step();
    const RectTransform* corner = h.Find("Canvas/Panel/Corner")->GetComponent<RectTransform>();
    EXPECT_EQ(corner->screenRect().max, Vec2(840, 460));
    EXPECT_EQ(corner->screenRect().min, Vec2(790, 410));
    // Code shakes a panel by its local position; a scale grows it about the pivot.
    h.Find("Canvas/Panel")->transform().SetLocalPosition({4, -3, 0});
    h.Find("Canvas/Panel")->transform().SetLocalScale({2, 2, 1});
    // The same RectTransform gets new values in this frame. The panel's centre moves from (640,
    // 360) to (644, 357), and scale 2 doubles its half size of 200x100 to 400x200, which gives the
    // corner (1044, 557).
    h.Step();
    EXPECT_EQ(corner->screenRect().max, Vec2(644 + 400, 357 + 200));
}

TEST_F(UiTest, AScriptedTapPressesAButtonWhereTheLayoutPutIt) {
    engine::ScriptPlayer player;
    // The script names the button and gives no coordinates, so the tap lands only if the point is
    // taken from the laid-out rectangle.
    ASSERT_TRUE(player.LoadScriptText("0.1 tap Close\n"));
    h.world().system<engine::Input>()->AddFeeder(&player);
    // The tap is due at 0.1 s; running to 0.3 s leaves frames for both the press and the release.
    h.StepSeconds(0.3);
    EXPECT_EQ(Clicks(), 1);
    // The input system holds a pointer to a local object, and the fixture's harness outlives it,
    // so the feeder is taken out before the player goes out of scope.
    h.world().system<engine::Input>()->RemoveFeeder(&player);
}

TEST_F(UiTest, ButtonClickCallsTheBoundOperation) {
    EXPECT_TRUE(ClickButton(h.world(), "Close"));
    EXPECT_EQ(Clicks(), 1);
    // A click also makes the button the selected object, not just the caller of its operation.
    EXPECT_EQ(ui().selected(), h.Find("Close"));
    EXPECT_EQ(TextOf(h.world(), "Label"), "Close");
}

TEST_F(UiTest, ButtonsThatCannotClickDoNot) {
    const struct {
        const char* name;
        // Null picks the other branch below, where raw pointer events are posted instead of
        // calling ClickButton.
        std::function<void(Harness&)> change;
    } cases[] = {
        {"not interactable", [](Harness& h) { h.Find("Close")->GetComponent<Button>()->interactable = false; }},
        {"group not interactable",
         [](Harness& h) { h.Find("Canvas")->AddComponent<CanvasGroup>()->interactable = false; }},
        {"released elsewhere", nullptr},
    };
    for (const auto& c : cases) {
        // A harness of its own for each case, so a button or group disabled in one does not carry
        // over to the next.
        Harness local;
        ASSERT_TRUE(Loaded(local.LoadSceneJson(kScene)));
        local.Step();
        auto* router = local.world().system<PointerRouter>();
        if (c.change) {
            c.change(local);
            EXPECT_FALSE(ClickButton(local.world(), "Close")) << c.name;
        } else {
            // Close is 200x80 in the middle of the screen, so it covers 540..740 by 320..400. The
            // press at (640, 360) hits it and the release at (10, 10) does not, and a click needs
            // both on the button.
            router->Post({PointerEvent::Kind::Press, {640, 360}, 0});
            router->Post({PointerEvent::Kind::Release, {10, 10}, 0});
            local.Step();
        }
        EXPECT_EQ(local.Find("Panel")->GetComponent<ClickTarget>()->clicks, 0) << c.name;
    }
}

TEST_F(UiTest, AFullScreenImageInFrontBlocksTheButtonAndTheWorld) {
    WorldSpy world;
    auto* router = h.world().system<PointerRouter>();
    // The spy stands at world priority, behind the UI, so it counts just the events the UI has not
    // taken.
    router->AddHandler(&world, PointerRouter::kWorldPriority);
    // Black starts inactive, so it is fetched with FindAny. Once it is active, Find reaches it by
    // its path.
    h.FindAny("Black")->SetActive(true);
    h.Step();

    EXPECT_FALSE(ClickButton(h.world(), "Close"));
    EXPECT_EQ(Clicks(), 0);
    // The point (20, 20) is well away from Close but inside the full-screen image, so what stops
    // this press is the overlay and not the button.
    router->Post({PointerEvent::Kind::Press, {20, 20}, 1});
    router->Post({PointerEvent::Kind::Release, {20, 20}, 1});
    h.Step();
    EXPECT_EQ(world.events, 0);
    EXPECT_EQ(ui().RaycastTarget({20, 20}), h.Find("Overlay/Black"));

    // Without the overlay, a press off the UI goes on to the world.
    h.Find("Overlay/Black")->SetActive(false);
    router->Post({PointerEvent::Kind::Press, {20, 20}, 1});
    router->Post({PointerEvent::Kind::Release, {20, 20}, 1});
    // Posted events are handled during the step. By then Black is inactive, and the press and the
    // release both reach the spy.
    h.Step();
    EXPECT_EQ(world.events, 2);
    // The spy is a local and the router lives on in the fixture's harness, so it is unregistered
    // before it goes out of scope.
    router->RemoveHandler(&world);
}

TEST_F(UiTest, AnInvisibleGroupThatDoesNotBlockLetsClicksThrough) {
    GameObject* black = h.FindAny("Black");
    black->SetActive(true);
    auto* group = black->AddComponent<CanvasGroup>();
    // Two settings with separate effects: alpha 0 keeps the overlay's quads out of the draw list,
    // and blocksRaycasts false lets the click through to the button on the canvas behind.
    group->alpha = 0.f;
    group->blocksRaycasts = false;
    h.Step();
    EXPECT_TRUE(ClickButton(h.world(), "Close"));
    EXPECT_EQ(Clicks(), 1);
    // Nothing of the overlay is drawn either.
    for (const Quad2D& q : ui().quads()) EXPECT_NE(q.order, 99);
}

TEST_F(UiTest, QuadsComeInDrawOrder) {
    h.FindAny("Black")->SetActive(true);
    auto* group = h.Find("Overlay/Black")->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    std::vector<Quad2D> quads;
    // No step comes between activating the overlay and this call, so the quads must reflect the
    // scene as it stands now, laid out for the size passed in.
    ui().CollectQuads({1280, 720}, quads);
    // The smallest valid list is the button's picture, one glyph and the overlay. Stopping here on
    // fewer keeps front(), back() and the loop below meaningful.
    ASSERT_GE(quads.size(), 3u);
    // The button's picture, then its label's glyphs, then the overlay.
    EXPECT_EQ(quads.front().bitmap, nullptr);
    // A null bitmap marks a plain rectangle. This one starts at Close's lower-left corner: 640 -
    // 100 and 360 - 40.
    EXPECT_EQ(quads.front().min, Vec2(540, 320));
    // Skips the first quad and the last. What lies between must be glyphs, which carry a bitmap,
    // on the canvas with order 0.
    for (size_t i = 1; i + 1 < quads.size(); ++i) {
        EXPECT_NE(quads[i].bitmap, nullptr);
        EXPECT_EQ(quads[i].order, 0);
    }
    EXPECT_EQ(quads.back().order, 99);
    // The image's own alpha of 1 times the group's 0.5.
    EXPECT_FLOAT_EQ(quads.back().color.a, 0.5f);
}

TEST_F(UiTest, AnUnchangedLabelIsNotSetAgain) {
    Text* label = h.Find("Label")->GetComponent<Text>();
    // The text engine is shared by the whole process and earlier tests have added to its counts,
    // so the checks compare copies taken before and after and not absolute numbers.
    const TextStats before = TextEngine::Shared().stats();
    const uint64_t layouts = label->layoutCount();
    // The label was laid out in SetUp. Ten more frames with the same text must neither lay it out
    // nor shape it again.
    h.Step(10);
    EXPECT_EQ(label->layoutCount(), layouts);
    EXPECT_EQ(TextEngine::Shared().stats().shapedTexts, before.shapedTexts);

    label->SetText("Закрыть");
    h.Step();
    EXPECT_EQ(label->layoutCount(), layouts + 1);
    // Going back finds the first text already shaped.
    const TextStats mid = TextEngine::Shared().stats();
    label->SetText("Close");
    h.Step();
    // The label is set again, but its shaped text comes from the cache: one more hit and no new
    // shaping.
    EXPECT_EQ(TextEngine::Shared().stats().shapedTexts, mid.shapedTexts);
    EXPECT_EQ(TextEngine::Shared().stats().cacheHits, mid.cacheHits + 1);
}

// A label with a smallest size keeps a long line inside its box; a short one keeps its size.
TEST_F(UiTest, ALongLabelShrinksToItsBoxDownToItsSmallestSize) {
    // The label stretches over the 200x80 button, and at reference size one unit is one pixel, so
    // 200 is the width to stay within.
    Text* label = h.Find("Label")->GetComponent<Text>();
    label->fontSize = 40;
    // Lets a line run past the box instead of wrapping, so its width shows whether the font size
    // was reduced.
    label->horizontalOverflow = "Overflow";
    label->SetText("Close");
    h.Step();
    // Height of one line at the full size of 40, the yardstick for the checks below.
    const float shortHeight = label->layout().size.y;
    label->SetText("Schließen und zurück zum Hauptmenü");
    h.Step();
    EXPECT_GT(label->layout().size.x, 200.f) << "without a smallest size the line runs over";
    label->minFontSize = 10;
    label->SetText("Schließen und zurück zum Hauptmenü ");  // a change lays it out again
    h.Step();
    EXPECT_LE(label->layout().size.x, 200.f);
    // A line lower than the one at size 40 shows that the font shrank. Wrapping into several lines
    // at the old size would have made the text taller.
    EXPECT_LT(label->layout().size.y, shortHeight);
    // At 30 the line is still wider than the box, so shrinking stops there and the text overflows.
    // The text loses its trailing space again, which counts as a change and brings a new layout.
    label->minFontSize = 30;
    label->SetText("Schließen und zurück zum Hauptmenü");
    h.Step();
    EXPECT_GT(label->layout().size.x, 200.f) << "never below the smallest size";
    label->SetText("Close");
    h.Step();
    // The smallest size of 30 is still set here. It is a floor for lines that do not fit and
    // leaves a short line at 40.
    EXPECT_FLOAT_EQ(label->layout().size.y, shortHeight) << "a line that fits keeps its size";
}

TEST(UiData, BadFieldsAreNamedWhenTheSceneLoads) {
    const struct {
        const char* component;
        // The name of the faulty field, looked for anywhere in the message; the object's name
        // "Bad" must appear there too.
        const char* expected;
    } cases[] = {
        {R"({ "type": "Text", "alignment": "Centre" })", "alignment"},
        {R"({ "type": "Text", "horizontalOverflow": "Clip" })", "horizontalOverflow"},
        {R"({ "type": "Canvas", "renderMode": "WorldSpace" })", "renderMode"},
        {R"({ "type": "TextMesh", "anchor": "Middle" })", "anchor"},
    };
    for (const auto& c : cases) {
        Harness h;
        const auto loaded =
            h.LoadSceneJson(std::string(R"({ "objects": [ { "name": "Bad", "components": [ )") + c.component + "] } ] }");
        ASSERT_FALSE(loaded) << c.component;
        EXPECT_NE(loaded.error().find(c.expected), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find("Bad"), std::string::npos) << loaded.error();
    }
}

TEST(UiData, AMissingOrOutsidePictureDrawsAPlainRectangle) {
    for (const char* sprite : {"UI/nothing-here.png", "../../../etc/hostname"}) {
        // Capturing starts before the load, so a warning is caught whether it comes while loading
        // or while drawing.
        testsupport::LogCapture log;
        Harness h;
        ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Pic", "components": [ { "type": "Image", "sprite": ")") + sprite + R"(" } ] } ] } ] })")));
        h.Step();
        const auto& quads = h.world().system<UiSystem>()->quads();
        // The picture still yields its one quad, without a bitmap. This is an ASSERT because the
        // next line indexes the list.
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].bitmap, nullptr) << sprite;
        // One warning for each missing picture, and it repeats the path as the scene wrote it.
        ASSERT_EQ(log.warnings.size(), 1u) << sprite;
        EXPECT_NE(log.warnings[0].find(sprite), std::string::npos);
    }
}

// A click bound to something the file does not have fails at load, naming the
// button, the field and what was expected, instead of doing nothing when clicked.
TEST(UiButton, BindingThatCannotLandFailsAtLoad) {
    struct Case {
        const char* binding;
        const char* error;  // empty: loads
    };
    // With no component given, the target is searched for one that offers the operation. With no
    // target given, the button's own object is used, which is why that error speaks of
    // "Canvas/Close" and not of "Panel".
    const Case cases[] = {
        {R"("target": "Panel", "component": "ClickTarget", "operation": "_Close")", ""},
        {R"("target": "Panel", "operation": "_Close")", ""},
        {R"("target": "Panel", "component": "ClickTarget", "operation": "_Clsoe")",
         R"(object "Canvas/Close": component "Button": field "operation": ClickTarget has no operation "_Clsoe" (it offers: _Close))"},
        {R"("target": "Panel", "component": "ClickTraget", "operation": "_Close")",
         R"(object "Canvas/Close": component "Button": field "component": object "Panel" has no component "ClickTraget")"},
        {R"("target": "Panel", "operation": "_Clsoe")",
         R"(object "Canvas/Close": component "Button": field "operation": no component of object "Panel" offers "_Clsoe")"},
        {R"("component": "ClickTarget", "operation": "_Close")",
         R"(object "Canvas/Close": component "Button": field "component": object "Canvas/Close" has no component "ClickTarget")"},
        {R"("target": "Panle", "operation": "_Close")", R"(field "target": no object "Panle")"},
        {R"("target": "Panel")", ""},  // no operation: code listens through onClick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        const std::string scene = std::string(R"({ "objects": [
          { "name": "Panel", "components": [ { "type": "ClickTarget" } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Close", "components": [ { "type": "RectTransform" }, { "type": "Image" },
              { "type": "Button", )") + c.binding + R"( } ] } ] } ] })";
        Harness h;
        // No frame is stepped: a wrong binding has to show up in the load result itself.
        const auto loaded = h.LoadSceneJson(scene);
        if (*c.error == '\0') {
            EXPECT_TRUE(Loaded(loaded));
        } else {
            ASSERT_FALSE(loaded);
            // The expected text may be just part of the message; the "Panle" case leaves out the
            // object and component in front.
            EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
            // The message stays on one line, so it holds a single problem and not a list.
            EXPECT_EQ(loaded.error().find('\n'), std::string::npos) << loaded.error();
        }
    }
}
