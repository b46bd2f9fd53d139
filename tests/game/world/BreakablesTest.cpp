// Breakables and the small contraptions, on the game's own templates: what a
// press without the tool says, the debris left behind falling and settling
// where the thing stood, who each noise calls, the quiet boards, the coins and
// the dispenser, the sandwich, the shaft and the zone that wakes the adults.
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Primitives.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanMaNightmare.h"
#include "game/enemies/GrandPaSon.h"
#include "game/enemies/HumanPa.h"
#include "game/enemies/Noise.h"
#include "game/items/HudButtons.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/breakables/Breakable.h"
#include "game/world/breakables/Contraptions.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using VG = VariblesGlobal;
using Texts = VariblesGlobalText;
using engine::Vec3;

// Each test builds a small world with Load, sets the tool and other VG statics it depends on,
// presses objects by name with Click, then reads the outcome from those statics, the objects left
// and the harness's record of what was created. The noise targets are statics too, which is why
// Load puts them back to a known place. This point is where the player stands, so a target equal
// to it means that adult was called.
const Vec3 kPlayer{0.f, 0.9f, 0.f};
// The floor reaches only 30 m from the origin, so no noise made on it could give this position by
// chance.
const Vec3 kNowhere{-50.f, 0.f, -50.f};  // where the adults' targets wait before a noise

// Statics outlive a harness, so a test that loops over cases assigns the values it depends on
// again after each Load.
class Breakables : public ::testing::Test {
protected:
    // Every message gets its own wording, so comparing infoboxText shows which one was chosen and
    // not merely that a popup appeared.
    void SetUp() override {
        Texts::Text15 = "This wall can be broken. Find a suitable tool.";
        Texts::Text18 = "You need a tool to break it.";
        Texts::Text57 = "You found an energy drink. The drink increases speed.";
        Texts::Text67 = "You need money.";
        Texts::Text68 = "You picked money. You can buy a drink in the dispenser.";
        Texts::Text71 = "No drinks in the dispenser.";
    }

    // A floor, the player at the origin, the HUD canvases, and what a test adds.
    void Load(const std::string& objects, const std::string& settings = "") {
        // A new harness for each call lets a test load several scenes in a loop, with the counts
        // of created objects starting from zero for each.
        h = std::make_unique<gametest::GameHarness>();
        // The floor's centre is at -0.1 and it is 0.2 thick, so its top lies at y = 0. The
        // player's 0.9 is half the 1.8 height, which puts the feet on that surface.
        std::string json = R"({"objects": [
            {"name": "Floor", "position": [0, -0.1, 0], "colliders": [{"shape": "box", "size": [60, 0.2, 60]}]},
            {"name": "FPSController", "tag": "Player", "position": [0, 0.9, 0],
             "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.35}]},
            {"name": "Canvas"}, {"name": "ChapterCanvas"})";
        // The settings are bare JSON members, without braces, placed after the component's type.
        // When they are empty the scene has no ChapterSettings at all.
        if (!settings.empty()) json += R"(, {"name": "Kit", "components": [{"type": "ChapterSettings", )" + settings + "}]}";
        // A comma is always put before the added objects, so the caller must pass at least one,
        // and no enclosing brackets.
        ASSERT_TRUE(Loaded(h->LoadSceneJson(json + "," + objects + "]}", "game")));
        h->Step();
        VG::_Canvas = h->Find("ChapterCanvas");
        // Set after the first step, so anything the scene does while starting can't be mistaken
        // for a noise.
        HumanMa::PositionGo = HumanMaNightmare::PositionGo = GrandPaSon::PositionGo = kNowhere;
    }
    // A thing 2 m ahead of the player, standing on the floor.
    static std::string Thing(const std::string& type, const std::string& fields = "") {
        // A height of 0.45 is half the 0.9 vertical scale, so a box one unit high rests on the
        // floor. The extra fields are bare JSON members, like the settings in Load.
        return R"({"name": "Thing", "position": [0, 0.45, 2], "scale": [0.7, 0.9, 0.7],
                   "colliders": [{"shape": "box"}], "components": [{"type": ")" +
               type + "\"" + (fields.empty() ? "" : ", " + fields) + "}]}";
    }
    // Used to check that an object is really gone: Find returns null for one that is merely
    // hidden, as the waiting adults show.
    engine::GameObject* Any(const std::string& name) const { return h->FindAny(name); }
    void Click(const std::string& name) {
        // Taken first: a release may add components (a body, a timer) to the object.
        auto each = [&](void (engine::Behaviour::*hook)()) {
            std::vector<engine::Behaviour*> behaviours;
            if (engine::GameObject* go = Any(name))
                for (const auto& c : go->components())
                    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) behaviours.push_back(b);
            // The hooks run from the copied list, because the object's own component list may grow
            // during a call.
            for (engine::Behaviour* b : behaviours) (b->*hook)();
        };
        // The name is looked up again for the release. An object that the press removed is then
        // skipped, and a component that the press added hears the release.
        each(&engine::Behaviour::OnPointerDown);
        h->Step();
        each(&engine::Behaviour::OnPointerUp);
        h->Step();
    }
    size_t Popups() const { return h->CreatedCount("UI/infobox"); }

    // Null until the first Load, and replaced by every later one, so pointers to objects of an
    // earlier scene must not be kept across a Load.
    std::unique_ptr<gametest::GameHarness> h;
};

// ---------------------------------------------------------------- breaking

struct BreakCase {
    const char* type;
    const char* tool;
    // A pointer, because the table below is built before SetUp assigns the texts; a copy would
    // keep the earlier wording.
    const std::string* noTool;
    const char* debris;
    const char* sound;
};

// The wall differs from the other rows in tool, message, debris and sound, so behaviour wrongly
// shared between the types would show up.
const BreakCase kBreakables[] = {
    {"ActionBochka", "Axe", &Texts::Text18, "BochkaEmu", "Sound/breakwood"},
    {"ActionBox", "Axe", &Texts::Text18, "BoxEmu", "Sound/breakwood"},
    {"ActionBoxV2", "Axe", &Texts::Text18, "BoxEmuV2", "Sound/breakwood"},
    {"WallBreak", "Molotok", &Texts::Text15, "WallEmu", "Sound/wallBreak"},
};

TEST_F(Breakables, WithoutTheToolAPressExplainsAndNothingBreaks) {
    for (const BreakCase& c : kBreakables) {
        SCOPED_TRACE(c.type);
        Load(Thing(c.type));
        // The knife is no row's tool, so every row must refuse it.
        VG::SelectObject = "Knife";
        Click("Thing");
        // Exactly one, although Click sends both a press and a release.
        EXPECT_EQ(Popups(), 1u);
        EXPECT_EQ(VG::infoboxText, *c.noTool);
        EXPECT_NE(Any("Thing"), nullptr);
        EXPECT_EQ(h->CreatedCount(c.debris), 0u);
        // An untouched target shows that a refused press makes no noise for the grandmother.
        EXPECT_EQ(HumanMa::PositionGo, kNowhere);
    }
}

// Each piece of the debris falls, comes to rest on the floor, and lies about
// where the broken thing stood, whatever offset the thing puts its debris at.
TEST_F(Breakables, TheDebrisFallsAndSettlesWhereTheThingStood) {
    for (const BreakCase& c : kBreakables) {
        SCOPED_TRACE(c.type);
        Load(Thing(c.type));
        VG::SelectObject = c.tool;
        Click("Thing");
        EXPECT_EQ(Any("Thing"), nullptr);
        EXPECT_EQ(h->CreatedCount(c.sound), 1u);
        ASSERT_EQ(h->CreatedCount(c.debris), 1u);
        engine::GameObject* debris = nullptr;
        // The count above only says that one was made; the record of creations leads to the object
        // itself, whatever name it carries.
        for (const auto& made : h->created())
            if (made.path == c.debris) debris = made.object.Get();
        ASSERT_NE(debris, nullptr);
        // Long enough for the pieces to drop and stop before their speed and place are measured.
        h->StepSeconds(6);
        int pieces = 0;
        for (engine::Transform* piece : debris->transform().children()) {
            ++pieces;
            const auto* body = piece->gameObject().GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr) << piece->gameObject().name();
            EXPECT_LT(glm::length(body->velocity()), 0.05f) << piece->gameObject().name();
            const Vec3 at = piece->position();
            EXPECT_GT(at.y, -0.01f) << piece->gameObject().name() << " under the floor";
            EXPECT_LT(at.y, 0.6f) << piece->gameObject().name() << " still in the air";
            // Height is set to zero on both sides, so only the distance along the floor counts. A
            // piece at x = 1, z = 3 is 1.41 m away and passes; one at x = 1.2, z = 3 is 1.56 m
            // away and fails.
            EXPECT_LT(glm::distance(Vec3(at.x, 0.f, at.z), Vec3(0.f, 0.f, 2.f)), 1.5f) << piece->gameObject().name();
        }
        // Without a minimum, debris with no children would pass, since the loop would check
        // nothing.
        EXPECT_GE(pieces, 5);
    }
}

// ---------------------------------------------------------------- who hears it

enum class Hears { Nobody, Grandmother, NightmareGrandmother, SonGrandfather };

// The defaults describe ordinary play in which the grandmother hears. Rows are filled by position,
// so one that names another listener must spell out every field before it.
struct NoiseCase {
    const char* what;
    const char* type;
    const char* tool;
    bool caught = false;       // _PlayerDeath
    int nightmare = 0;         // GameModeNightmare
    const char* settings = "";  // the chapter's settings
    const char* fields = "";   // the breakable's own
    Hears hears = Hears::Grandmother;
};

// The rows pin down differences that are easy to lose: being caught silences the barrel and the
// later box, but not the first box or the wall. For the later box it also wins over the son's
// chapter.
const NoiseCase kNoises[] = {
    {"barrel", "ActionBochka", "Axe"},
    {"barrel while the player is caught", "ActionBochka", "Axe", true, 0, "", "", Hears::Nobody},
    {"quiet barrel", "ActionBochka", "Axe", false, 0, "", R"("SoundKick": false)", Hears::Nobody},
    {"box while the player is caught", "ActionBox", "Axe", true},
    {"box in the son's chapter", "ActionBox", "Axe", false, 0, R"("boxNoiseTo": "sonGrandfather")", "",
     Hears::SonGrandfather},
    {"later box", "ActionBoxV2", "Axe"},
    {"later box in Nightmare play", "ActionBoxV2", "Axe", false, 1, "", "", Hears::NightmareGrandmother},
    {"later box while the player is caught", "ActionBoxV2", "Axe", true, 0, "", "", Hears::Nobody},
    {"later box in the son's chapter", "ActionBoxV2", "Axe", false, 0, R"("boxNoiseTo": "sonGrandfather")", "",
     Hears::SonGrandfather},
    {"later box, son's chapter, player caught", "ActionBoxV2", "Axe", true, 0, R"("boxNoiseTo": "sonGrandfather")",
     "", Hears::Nobody},
    {"later box holding a can", "ActionBoxV2", "Axe", false, 0, R"("boxesHoldEnergyCans": true)", "", Hears::Nobody},
    {"wall, even while the player is caught", "WallBreak", "Molotok", true},
    {"boards", "WoodBreak", "Axe", false, 0, "", "", Hears::Nobody},
};

TEST_F(Breakables, EachNoiseCallsTheRightAdultToThePlayer) {
    for (const NoiseCase& c : kNoises) {
        SCOPED_TRACE(c.what);
        Load(Thing(c.type, c.fields), c.settings);
        // All three are assigned for every row, so a caught player or Nightmare play can't carry
        // over into the next.
        VG::_PlayerDeath = c.caught;
        VG::GameModeNightmare = c.nightmare;
        VG::SelectObject = c.tool;
        Click("Thing");
        // All three targets are checked for every row, so calling a second adult fails just as
        // calling the wrong one does.
        EXPECT_EQ(HumanMa::PositionGo, c.hears == Hears::Grandmother ? kPlayer : kNowhere);
        EXPECT_EQ(HumanMaNightmare::PositionGo, c.hears == Hears::NightmareGrandmother ? kPlayer : kNowhere);
        EXPECT_EQ(GrandPaSon::PositionGo, c.hears == Hears::SonGrandfather ? kPlayer : kNowhere);
        EXPECT_EQ(HumanPa::State2, 0) << "breaking never commands the grandfather";
    }
}

TEST_F(Breakables, BoxesThatHoldCansGiveOneAboutHalfTheTime) {
    int cans = 0;
    const int boxes = 40;
    std::string objects;
    // Four boxes to a row, ten rows 0.2 m apart. Box 6 is at x = 6 % 4 - 1.5 = 0.5 and, as 6 / 4
    // is a whole-number division giving 1, at z = -0.8.
    for (int i = 0; i < boxes; ++i)
        objects += (i ? "," : "") + std::string(R"({"name": "Box)") + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(i % 4 - 1.5) + ", 0.45, " + std::to_string(i / 4 * 0.2 - 1) +
                   R"(], "components": [{"type": "ActionBoxV2"}]})";
    Load(objects, R"("boxesHoldEnergyCans": true)");
    VG::SelectObject = "Axe";
    for (int i = 0; i < boxes; ++i) Click("Box" + std::to_string(i));
    cans = static_cast<int>(h->CreatedCount("BankaEnergy"));
    // Even odds give 20 cans on average with a deviation of about 3.2, so the accepted 9 to 31
    // leaves chance plenty of room while still failing for none or all.
    EXPECT_GT(cans, 8);
    EXPECT_LT(cans, 32);
    // Shows that every box broke, so the number of cans reflects the draw and not presses that
    // missed.
    EXPECT_EQ(h->CreatedCount("BoxEmuV2"), static_cast<size_t>(boxes));
}

// ---------------------------------------------------------------- boards

TEST_F(Breakables, BoardsFallLooseStopBlockingAndVanishQuietly) {
    Load(Thing("WoodBreak"));
    VG::SelectObject = "Axe";
    Click("Thing");
    // Unlike the other breakables, the boards outlive the press, so the same object can be
    // examined here.
    engine::GameObject& boards = *Any("Thing");
    // Thing gives the object no body, so one found here was added by the break.
    EXPECT_NE(boards.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(boards.GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(h->CreatedCount("Sound/breakwood"), 1u);
    // The knife would normally bring up the message about a tool, so a count of zero shows that
    // fallen boards ignore presses.
    VG::SelectObject = "Knife";
    Click("Thing");  // knocked out already: no message either
    EXPECT_EQ(Popups(), 0u);
    // Taken from the class, so the test follows if the delay is changed.
    h->StepSeconds(WoodBreak::kVanishAfter);
    EXPECT_EQ(Any("Thing"), nullptr);
}

// ---------------------------------------------------------------- coins and the dispenser

TEST_F(Breakables, CoinsBuyDrinksFiveCoinsEachUntilTheDispenserIsEmpty) {
    Load(R"({"name": "Coins", "position": [1, 0.5, 0], "components": [{"type": "Dollar"}]},
            {"name": "Dispenser", "position": [0, 1, 1.5], "components": [{"type": "VendingVoda"}]})");
    // One coin short of the price, the closest case that must be refused.
    VG::Money = 4;
    Click("Dispenser");
    EXPECT_EQ(VG::infoboxText, Texts::Text67);
    EXPECT_EQ(VG::BankaEnergy, 0);

    Click("Coins");
    // The 4 coins already held plus 10 from the pile.
    EXPECT_EQ(VG::Money, 14);
    EXPECT_EQ(VG::infoboxText, Texts::Text68);
    // The pile drops out of Find at once, while its removal is only checked after a further 1.1
    // seconds.
    EXPECT_EQ(h->Find("Coins"), nullptr);
    h->StepSeconds(1.1);
    EXPECT_EQ(Any("Coins"), nullptr);

    h->StepSeconds(5.5);  // the popups go
    // Exactly the price, so a comparison that demanded more than five would fail here.
    VG::Money = 5;
    Click("Dispenser");
    EXPECT_EQ(VG::Money, 0);
    EXPECT_EQ(VG::BankaEnergy, 1);
    EXPECT_EQ(VG::infoboxText, Texts::Text57);
    EXPECT_NE(h->Find("IcoBankaEnergy"), nullptr);
    EXPECT_EQ(h->CreatedCount("Sound/SoundVending"), 1u);

    VG::Money = 100;
    // Four more drinks at five coins each take 100 down to 80 and bring the drinks from 1 to 5.
    for (int i = 0; i < 4; ++i) Click("Dispenser");
    EXPECT_EQ(VG::BankaEnergy, 5);
    EXPECT_EQ(VG::Money, 80);
    EXPECT_EQ(h->CreatedCount("UI/IcoBankaEnergy"), 1u) << "one drink button";
    h->StepSeconds(5.5);
    Click("Dispenser");  // the sixth
    EXPECT_EQ(VG::infoboxText, Texts::Text71);
    // An empty dispenser must refuse before it takes any money.
    EXPECT_EQ(VG::Money, 80);
    EXPECT_EQ(VG::BankaEnergy, 5);
}

TEST_F(Breakables, TheSandwichIsEatenForTheAchievement) {
    Load(R"({"name": "Sandwich", "position": [0, 0.5, 1], "components": [{"type": "EatSandvich"}]})");
    Click("Sandwich");
    EXPECT_EQ(VG::Achievement5, 1);
    EXPECT_EQ(h->CreatedCount("Sound/SoundComplete"), 1u);
    EXPECT_EQ(Any("Sandwich"), nullptr);
}

// ---------------------------------------------------------------- shaft and waking zone

TEST_F(Breakables, TheShaftCrouchesThePlayerAndStandsThemUpOnTheWayOut) {
    // Both settings go through the same walk in and out, so the expected values below depend on
    // autoSit alone.
    for (const bool autoSit : {true, false}) {
        SCOPED_TRACE(autoSit ? "auto-sit" : "no auto-sit");
        Load(R"({"name": "FPSimpulse", "position": [0, 0.9, 0.8]},
                {"name": "icoDownUp", "components": [{"type": "IcoDown"}],
                 "children": [{"name": "IcoUp"}, {"name": "IcoDown"}]},
                {"name": "Shaft", "position": [0, 1, 5], "colliders": [{"shape": "box", "trigger": true, "size": [2, 2, 2]}],
                 "components": [{"type": "Ventilyaciya", "_AutoSit": )" +
             std::string(autoSit ? "true" : "false") + "}]}");
        engine::Transform& body = Any("FPSController")->transform();
        // The trigger covers heights 0 to 2 and z from 4 to 6, so this puts the player well
        // inside; the steps that follow let the physics notice it.
        body.SetPosition({0.f, 0.9f, 5.f});
        h->StepSeconds(0.1);
        EXPECT_EQ(VG::tCanvasUpDown, 1);
        // Inside the shaft the player is down only with auto-sit; without it the stance stays as
        // it was.
        EXPECT_EQ(VG::PositionUP, !autoSit);
        body.SetPosition({0.f, 0.9f, 0.f});
        h->StepSeconds(0.1);
        EXPECT_EQ(VG::tCanvasUpDown, 0);
        EXPECT_TRUE(VG::PositionUP);
        // With auto-sit the body ends about 1 m higher, 0.9 to 1.9. The tolerance allows for
        // slight movement during the 0.1 seconds stepped.
        EXPECT_NEAR(body.position().y, autoSit ? 1.9f : 0.9f, 0.15f) << "standing up lifts the body clear";
    }
}

TEST_F(Breakables, TheAdultsWaitHiddenUntilThePlayerWalksIntoTheZone) {
    Load(R"({"name": "GrandPA"}, {"name": "GrandMA"},
            {"name": "Wake", "position": [0, 1, 5], "mesh": {"shape": "box"},
             "colliders": [{"shape": "box", "trigger": true, "size": [2, 2, 2]}],
             "components": [{"type": "ZoneActivateParents"}]})");
    // The scene lists both adults without switching them off, so it is the zone that has hidden
    // them by the end of Load.
    EXPECT_EQ(h->Find("GrandPA"), nullptr);
    EXPECT_EQ(h->Find("GrandMA"), nullptr);
    EXPECT_FALSE(Any("Wake")->GetComponent<engine::MeshRenderer>()->enabled());
    Any("FPSController")->transform().SetPosition({0.f, 0.9f, 5.f});
    h->StepSeconds(0.1);
    EXPECT_NE(h->Find("GrandPA"), nullptr);
    EXPECT_NE(h->Find("GrandMA"), nullptr);
    // The zone goes once it has been entered, so it works a single time.
    EXPECT_EQ(Any("Wake"), nullptr);
}

}  // namespace
}  // namespace game
