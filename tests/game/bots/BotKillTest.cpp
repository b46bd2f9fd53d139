// A bot's kill: the cut-scene where it happened, the player and every bot
// home at once, then the life-lost panel after the cut-scene's length, or the
// bad end after the last life.
#include "BotStage.h"

#include "engine/core/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game::testing {
namespace {

using engine::Vec3;

constexpr const char* kLifeLost = "E/UI/CanvasLifeMinus";

// Kills the player with the bot's cut-scene `index` alone; returns the frame of the kill.
uint64_t KillWith(BotStage& s, BotController& bot, size_t index) {
    const classKillsPromo kill = bot._killsPromo.at(index);
    bot._killsPromo = {kill};
    BotStage::Freeze(bot, Vec3(0.f, 0.f, 3.f));
    s.h->Step(1);
    s.MovePlayer(Vec3(0.f, 0.9f, 4.5f));
    EXPECT_TRUE(s.h->StepUntil([&] { return s.player().PlayerState == PlayerStateConstants::Dead; }, 5));
    return s.h->world().time().frameCount;
}

TEST(BotKill, TheLifeLostPanelFollowsEachCutSceneAfterItsLength) {
    const struct {
        bool granny;
        size_t index;
        const char* path;
        float seconds;
        const char* killer;
    } rows[] = {{false, 0, "_Quillmere/Kills/GrandpaZombieKill0", 5.2f, "Grandpa"},
                {false, 1, "_Quillmere/Kills/GrandpaZombieKill1", 8.f, "Grandpa"},
                {true, 0, "_Quillmere/Kills/GrannyZombieKill0", 5.2f, "Granny"},
                {true, 1, "_Quillmere/Kills/GrannyZombieKill1", 5.f, "Granny"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        BotStage s({.grandpa = !r.granny, .granny = r.granny});
        s.Load();
        BotController& bot = r.granny ? s.granny() : s.grandpa();
        const uint64_t killed = KillWith(s, bot, r.index);
        EXPECT_EQ(s.player()._WhoKillMe, r.killer);
        EXPECT_EQ(s.h->CreatedCount(r.path), 1u);
        ASSERT_NE(bot._promoKill.Get(), nullptr);
        EXPECT_FALSE(s.h->Find("HUD")) << "the HUD is off during the cut-scene";
        // The shot's camera leaves the live bots out and shows its own copy of the figure.
        const int enemy = engine::Layers::NameToLayer("Enemy");
        EXPECT_EQ(bot.transform().Find("Model/Head")->gameObject().layer(), enemy);
        engine::Transform* staged = bot._promoKill->transform().Find("Zombie/Model/Head");
        ASSERT_NE(staged, nullptr);
        EXPECT_NE(staged->gameObject().layer(), enemy);
        const auto* camera = bot._promoKill->transform().Find("KillCamera")->gameObject().GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(std::ranges::find(camera->hiddenLayers, "Enemy") != camera->hiddenLayers.end());

        ASSERT_TRUE(s.h->StepUntil([&] { return s.h->CreatedCount(kLifeLost) == 1; }, 20 * 60));
        const double after = static_cast<double>(s.h->world().time().frameCount - killed) / 60.0;
        EXPECT_NEAR(after, r.seconds, 2.0 / 60.0);
        EXPECT_EQ(bot._promoKill.Get(), nullptr) << "the cut-scene is gone";
        EXPECT_NE(s.h->Find("HUD"), nullptr);
        EXPECT_EQ(s.player().PlayerState, "norm");
    }
}

TEST(BotKill, RightAfterAKillThePlayerAndEveryBotAreAtTheirSpawnMarkers) {
    BotStage s({.spawnGrandpa = {-8.f, 0.f, 4.f}, .spawnGranny = {8.f, 0.f, -4.f}, .granny = true});
    s.Load();
    s.h->Step(60);  // both out on their rounds
    BotStage::Freeze(s.granny(), Vec3(5.f, 0.f, 5.f));
    KillWith(s, s.grandpa(), 0);
    const struct {
        BotController* bot;
        Vec3 marker;
    } bots[] = {{&s.grandpa(), s.options.spawnGrandpa}, {&s.granny(), s.options.spawnGranny}};
    for (const auto& b : bots) {
        SCOPED_TRACE(b.bot->_Name);
        EXPECT_EQ(b.bot->_GoTo, b.marker + Vec3(0.f, 1.f, 0.f));
        const Vec3 at = b.bot->transform().position();
        EXPECT_NEAR(at.x, b.marker.x, 1e-3f);
        EXPECT_NEAR(at.z, b.marker.z, 1e-3f);
        EXPECT_EQ(b.bot->_State, BotController::kChooseWaypoint);
    }
    const Vec3 body = s.body().transform().position();
    EXPECT_NEAR(body.x, s.options.spawnPlayer.x, 1e-3f);
    EXPECT_NEAR(body.z, s.options.spawnPlayer.z, 1e-3f);
    // While the player is "dead" they stand where they are.
    s.h->Step(120);
    EXPECT_NEAR(s.granny().transform().position().x, s.options.spawnGranny.x, 1e-3f);
}

// The last life: a bad-end cut-scene where the player fell instead of the
// panel; the HUD stays off and the player "dead", so the bots stand still for good.
TEST(BotKill, WithTheLastLifeTheBadEndPlaysAndThePlayerStaysDead) {
    BotStage s;
    s.Load();
    VariblesGlobal::_Lifes = 1;
    KillWith(s, s.grandpa(), 0);
    const Vec3 fell = s.grandpa()._promoKill->transform().position();
    s.h->StepSeconds(6.0);
    EXPECT_EQ(s.h->CreatedCount(kLifeLost), 0u);
    EXPECT_EQ(s.player().PlayerState, "dead");
    EXPECT_FALSE(s.h->Find("HUD"));
    const auto& created = s.h->created();
    const auto bad = std::find_if(created.begin(), created.end(), [](const engine::CreatedTemplate& c) {
        return c.path == "Promo/Scenes/Game0/BadPromo0" || c.path == "Promo/Scenes/Game0/BadPromo1";
    });
    ASSERT_NE(bad, created.end());
    EXPECT_EQ(std::count_if(created.begin(), created.end(), [](const engine::CreatedTemplate& c) {
                  return c.path.starts_with("Promo/Scenes/Game0/BadPromo");
              }),
              1);
    ASSERT_NE(bad->object.Get(), nullptr);
    EXPECT_LT(glm::distance(bad->object->transform().position(), fell), 1e-3f) << "staged where the player fell";
    const Vec3 at = s.grandpa().transform().position();
    s.h->StepSeconds(3.0);
    EXPECT_EQ(s.grandpa().transform().position(), at);
}

// A bad end whose template is missing is a logged error, and nothing else breaks.
TEST(BotKill, AMissingBadEndIsLoggedAndThePlayerStaysDead) {
    BotStage s;
    s.Load();
    VariblesGlobal::_Lifes = 1;
    s.grandpa()._BadsPromo = {{"Promo/Scenes/Game0/NoSuchEnd", 0.f}};
    testsupport::LogCapture log;
    KillWith(s, s.grandpa(), 0);
    s.h->StepSeconds(6.0);
    bool logged = false;
    for (const std::string& e : log.errors) logged |= e.find("Promo/Scenes/Game0/NoSuchEnd") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(s.player().PlayerState, "dead");
}

// A win switches every bot off for good.
TEST(BotKill, TheWinSwitchesEveryBotOff) {
    BotStage s({.granny = true});
    s.Load();
    s.player().PlayerState = PlayerStateConstants::Win;
    s.h->Step(1);
    EXPECT_FALSE(s.h->Find("GrandpaZombie"));
    EXPECT_FALSE(s.h->Find("GrannyZombie"));
    s.player().PlayerState = PlayerStateConstants::Norm;
    s.h->Step(30);
    EXPECT_FALSE(s.h->Find("GrandpaZombie"));
}

}  // namespace
}  // namespace game::testing
