// Chapter 2's own pieces on small rooms: the far end of the bridge (the
// Halloween hunt's pumpkins, the chapter reached, the finale on foot), the
// river under it, and the opening flight's timing and its skip.
#include "engine/core/Primitives.h"
#include "game/chapters/game2/BridgeTriggers.h"
#include "game/chapters/game2/PromoGame2.h"
#include "game/core/HalloweenGlobal.h"
#include "tests/game/world/escape/RouteRoom.h"

namespace game {
namespace {

class ChapterTwo : public testing::RouteRoom {
protected:
    // The player's body walking into a volume, as the physics reports it.
    void PlayerEnters(const std::string& volume) {
        // Calls the handlers directly, with no physics step and without moving the body, so
        // whatever a trigger does at once can be checked straight after. LoadBridge has to run
        // first, as it makes sure the player has a collider. The cast passes over components that
        // are not behaviours.
        engine::Collider* body = Obj("FPSController").GetComponent<engine::Collider>();
        ASSERT_NE(body, nullptr);
        for (const auto& c : Obj(volume).components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->OnTriggerEnter(*body);
    }
    void LoadBridge() {
        Load(R"({"name": "Grandmother", "tag": "Bot", "colliders": [{"shape": "sphere"}]},)" +
             Thing("BridgeEnd", "Game2FinishMost", 2.f, "",
                   R"("mesh": {"shape": "box"}, "colliders": [{"shape": "box", "trigger": true}])") +
             R"(,{"name": "SpawnPoint", "position": [4, 1, 9]},)" +
             Thing("River", "game2MostDeathTtrigger", -3.f, "", R"("mesh": {"shape": "box"})"));
        // The room's body is plain; give it the player's tag and a collider to enter with.
        engine::GameObject& player = Obj("FPSController");
        // Set after loading because the player comes with the room and not from the JSON above. A
        // collider the room already gave it is kept.
        player.SetTag("Player");
        if (!player.GetComponent<engine::Collider>()) player.AddComponent<engine::SphereCollider>();
    }
};

TEST_F(ChapterTwo, DuringTheHuntTheBridgeLetsThePlayerGoOnlyWithFifteenPumpkins) {
    // The two sides of the limit: 14 is one short, so the player gets the message with the count
    // and stays in the room, while 15 lets them through to "final2".
    for (int pumpkins : {14, 15}) {
        NewRoom();
        LoadBridge();
        VariblesGlobal::GameModeHelloween = 1;
        HalloweenGlobal::PumkinBreakCol = pumpkins;
        PlayerEnters("BridgeEnd");
        // Leaving is checked after a frame has run, not straight after the trigger.
        h().Step();
        if (pumpkins == 14) {
            EXPECT_EQ(VariblesGlobal::infoboxText, "You need to smash 15 pumpkins. Smashed pumpkins: 14");
            EXPECT_EQ(VariblesGlobal::Achievement2, 0);
            EXPECT_EQ(OverlayParent(), "");
        }
        EXPECT_EQ(Scene(), pumpkins == 14 ? kRoom : "final2") << pumpkins << " pumpkins";
    }
}

TEST_F(ChapterTwo, TheBridgeRaisesTheChapterReachedToTwoAndNeverLowersIt) {
    struct Case {
        int levelBefore, levelAfter;
    };
    // The result is the larger of the old level and 2: 0 jumps to 2, 2 stays, and 3 is not pulled
    // back.
    for (const Case c : {Case{0, 2}, Case{2, 2}, Case{3, 3}}) {
        // Every pass expects creation counts of exactly 1, so the test relies on a new room
        // starting those counts afresh.
        NewRoom();
        LoadBridge();
        VariblesGlobal::Level = c.levelBefore;
        VariblesGlobal::game2_Final = 0;
        PlayerEnters("BridgeEnd");
        EXPECT_EQ(OverlayParent(), "Canvas") << "on foot the overlay goes under the HUD canvas by name";
        EXPECT_EQ(h().CreatedCount("Sound/SoundComplete"), 1u);
        // No frame runs between the two entries, so the second one meets the same room with the
        // exit already under way.
        PlayerEnters("BridgeEnd");
        EXPECT_EQ(h().CreatedCount("UI/PanelLoad"), 1u) << "a second step in while leaving does nothing";
        h().Step();
        EXPECT_EQ(Scene(), "final2");
        EXPECT_EQ(VariblesGlobal::Level, c.levelAfter) << "from " << c.levelBefore;
        EXPECT_EQ(VariblesGlobal::game2_Final, 1);
        EXPECT_EQ(VariblesGlobal::Achievement2, 1);
    }
}

TEST_F(ChapterTwo, TheRiverWashesThePlayerBackToTheSpawnPointAndOnlyThePlayer) {
    LoadBridge();
    EXPECT_FALSE(Obj("River").GetComponent<engine::MeshRenderer>()->enabled()) << "unseen in play";
    EXPECT_FALSE(Obj("BridgeEnd").GetComponent<engine::MeshRenderer>()->enabled());
    // A place unlike the SpawnPoint at (4, 1, 9), so that a move shows. The stranger goes first:
    // once the player had been washed back, a wrong move caused by her would end at the same spot
    // and go unnoticed.
    MovePlayer({0.f, -2.f, -3.f});
    engine::Collider* stranger = Obj("Grandmother").GetComponent<engine::Collider>();
    for (const auto& c : Obj("River").components())
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->OnTriggerEnter(*stranger);
    EXPECT_EQ(Obj("FPSController").transform().position(), engine::Vec3(0.f, -2.f, -3.f));
    PlayerEnters("River");
    EXPECT_EQ(Obj("FPSController").transform().position(), engine::Vec3(4.f, 1.f, 9.f));
}

// ---------------------------------------------------------------- the opening flight

class ChapterTwoIntro : public ChapterTwo {
protected:
    // Runs no frame of its own. The first two tests check the pause and the camera's raised height
    // before they step, so they count on Load having started PromoGame2.
    void SetUp() override {
        Load(R"({"name": "PanelBlock"},
                {"name": "PromoSphere", "position": [30, 1, 4]},
                {"name": "PromoCamera", "position": [0, 3, 0], "components": [{"type": "PromoGame2"}]})");
    }
    bool Title() const { return h().Find("Chapter2") != nullptr; }
};

TEST_F(ChapterTwoIntro, HoldsTheAdversariesUntilASecondBeforeTheTitle) {
    EXPECT_TRUE(VariblesGlobal::PauseGame);
    const float end = PromoGame2::Length();
    // The three waits stop 0.1 s before the release, 0.1 s after it, and 0.1 s after the end. They
    // are built from Length and kReleaseBefore, so retiming the flight does not break them.
    h().StepSeconds(end - PromoGame2::kReleaseBefore - 0.1);
    EXPECT_TRUE(VariblesGlobal::PauseGame);
    EXPECT_TRUE(Active("PromoCamera"));
    h().StepSeconds(0.2);
    EXPECT_FALSE(VariblesGlobal::PauseGame) << "released one second before the end";
    EXPECT_FALSE(Title());
    EXPECT_TRUE(Active("PanelBlock"));
    h().StepSeconds(PromoGame2::kReleaseBefore);
    EXPECT_TRUE(Title());
    EXPECT_EQ(h().Find("Chapter2")->transform().parent()->gameObject().name(), "Canvas");
    EXPECT_TRUE(Gone("PanelBlock"));
    EXPECT_TRUE(Gone("PromoCamera"));
}

TEST_F(ChapterTwoIntro, FliesEastAlongTheWaterLookingAtTheSphere) {
    const engine::Vec3 start = Obj("PromoCamera").transform().position();
    EXPECT_FLOAT_EQ(start.y, 6.f) << "it rises 3 above where the scene put it";
    h().StepSeconds(4.0);
    const engine::Vec3 low = Obj("PromoCamera").transform().position();
    // The flight starts at x 0 and height 6, so four seconds at 5 m/s give 20, and the height has
    // dropped by 3.2. The 0.2 allowed on x is 0.04 s of flight.
    EXPECT_NEAR(low.y, 2.8f, 0.05f) << "the first phase dives to 2.8";
    EXPECT_NEAR(low.x, 20.f, 0.2f) << "5 m/s east";
    const engine::Vec3 ahead = Obj("PromoSphere").transform().position() - low;
    // Both vectors have length 1, so the product is the cosine of the angle between them, and
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(glm::dot(Obj("PromoCamera").transform().forward(), glm::normalize(ahead)), 0.999f);
}

TEST_F(ChapterTwoIntro, SpaceOnTheSkipButtonEndsItAtOnce) {
    h().StepSeconds(2.0);
    // No skip panel is loaded here, so the flag is set by hand. The checks below match those of a
    // flight that ran its full length.
    VariblesGlobal::_SkipPromo = 1;  // what the skip panel's button does
    h().Step(2);
    EXPECT_FALSE(VariblesGlobal::PauseGame);
    EXPECT_TRUE(Title());
    EXPECT_TRUE(Gone("PanelBlock"));
    EXPECT_TRUE(Gone("PromoCamera"));
}

}  // namespace
}  // namespace game
