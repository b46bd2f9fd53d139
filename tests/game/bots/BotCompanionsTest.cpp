// What goes with the bots: the knocked-down body that gets up unseen, the fire
// and smoke that shorten a bot's sight, and the footsteps by ground.
#include "BotStage.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/enemies/ModelsSounds.h"
#include "game/enemies/bots/BotDebuffs.h"

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::Vec3;

// The last part of this path is also the name the test uses to look the spawned body up in the
// scene.
constexpr const char* kGrandpaBody = "_Quillmere/BotEnemyZombieGrandpaRagDoll";
const Vec3 kFell{0.f, 0.f, 10.f};

// The rig faces +Z: a body ahead of the player is looked at, one behind is not.
struct GetUpCase {
    const char* what;
    // The body lies at z 10, so a smaller value puts it ahead of the player and a larger one
    // behind.
    float playerZ;
    bool getsUp;
};

// Each case drops the bot for 2 s and watches whether its object becomes active again. Distance
// and view are varied separately, so three cases break at least one condition and only the last
// meets both.
TEST(BotKnockDown, TheBodyGetsUpOnlyFarFromThePlayerAndOutOfView) {
    // With the body at z 10 the distances are 5, 15, 4 and 15. The two far cases are equally far,
    // so only the direction of view tells them apart.
    const GetUpCase cases[] = {
        {"near and looking at it", 5.f, false},
        {"far but looking at it", -5.f, false},
        {"near, looking away", 14.f, false},
        {"far and looking away", 25.f, true},
    };
    for (const GetUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        BotStage s;
        s.Load();
        BotController& bot = s.grandpa();
        BotStage::Freeze(bot, kFell);
        s.h->Step(1);
        s.player().PlayerState = PlayerStateConstants::Hide;  // out of its sight when it comes back
        s.MovePlayer(Vec3(0.f, 0.9f, c.playerZ));
        // Read before the drop, so that the time until the bot gets up can be measured from it.
        const double dropped = s.h->world().time().time;
        bot._DropRagdoll(Vec3(1.f, 0.f, 0.f), 400.f, 2.f);
        EXPECT_EQ(bot._botState, BotStateConstants::Dead);
        // The bot is switched off rather than destroyed, which is why the reference stays usable
        // while the body lies there.
        EXPECT_FALSE(bot.gameObject().activeSelf());
        ASSERT_EQ(s.h->CreatedCount(kGrandpaBody), 1u);
        engine::GameObject* body = s.h->created().back().object.Get();
        ASSERT_NE(body, nullptr);

        // Just short of the 2 s passed to _DropRagdoll, so even the case that gets up must still
        // be down here.
        s.h->StepSeconds(1.9);
        EXPECT_FALSE(bot.gameObject().activeSelf()) << "it lies its time first";
        // StepUntil gives false when its 180 frames run out, so one line covers both outcomes: a
        // body that must stay down is watched until about 4.9 s after the drop.
        EXPECT_EQ(s.h->StepUntil([&] { return bot.gameObject().activeSelf(); }, 3 * 60), c.getsUp);
        if (!c.getsUp) continue;
        EXPECT_NEAR(s.h->world().time().time - dropped, 2.0, 2.5 / 60.0) << "as soon as its time is up";
        EXPECT_EQ(bot._botState, BotStateConstants::Norm);
        EXPECT_FALSE(bot._isPlayerVisible);
        // Multiplying by (1, 0, 1) drops the height, so only the distance along the floor counts.
        EXPECT_LT(glm::distance(bot.transform().position() * Vec3(1, 0, 1), kFell), 0.3f) << "where it fell";
        EXPECT_EQ(s.h->FindAny("BotEnemyZombieGrandpaRagDoll"), nullptr) << "the body is gone";
    }
}

TEST(BotKnockDown, ABotWithoutABodyCannotBeKnockedDown) {
    BotStage s;
    s.Load();
    BotController& bot = s.grandpa();
    // An empty path leaves nothing to spawn, and the call must then leave the bot active and in
    // its normal state.
    bot._RagDollPath.clear();
    bot._DropRagdoll(Vec3(1.f, 0.f, 0.f), 400.f, 2.f);
    EXPECT_EQ(bot._botState, BotStateConstants::Norm);
    EXPECT_TRUE(bot.gameObject().activeSelf());
}

// Seconds at which the fire turned the bot to another waypoint.
std::vector<double> CourseChanges(BotStage& s, BotController& bot, double seconds) {
    // The bot must already be frozen on entry: a state other than kFrozen is what counts as a
    // turn. Times run from the call, not from the moment the fire was added.
    std::vector<double> at;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 1; i <= frames; ++i) {
        s.h->Step(1);
        if (bot._State != BotStage::kFrozen) {
            at.push_back(i / 60.0);
            // Frozen again at once, so that one turn is counted once and the next can be noticed.
            bot._State = BotStage::kFrozen;
        }
    }
    return at;
}

TEST(BotDebuffs, FireTurnsTheBotEveryTwoSecondsAfterTheFirstThreeAndBlindsItForAMinute) {
    BotStage s({.player_ = false});
    s.Load();
    BotController& bot = s.grandpa();
    // Freezing holds the state at kFrozen, which CourseChanges relies on, and keeps the bot's own
    // walking from being taken for a turn.
    BotStage::Freeze(bot, kFell);
    bot.gameObject().AddComponent<BuffDownBotFire>();
    s.h->Step(1);
    EXPECT_FLOAT_EQ(bot._viewDistance, 1.f);
    EXPECT_EQ(bot._Buffs, std::vector<std::string>{"BuffDownBotFire"});
    ASSERT_EQ(s.h->CreatedCount("E/FX/SoftFire"), 1u);
    engine::GameObject* fire = s.h->Find("SoftFire");
    ASSERT_NE(fire, nullptr);
    // As a child of the bot, the fire moves along with it.
    EXPECT_TRUE(fire->transform().IsChildOf(bot.transform()));
    EXPECT_NEAR(fire->transform().position().y - bot.transform().position().y, 0.5f, 1e-3f);
    EXPECT_EQ(s.h->CreatedCount("E/Sounds/FireplaceLoop"), 1u);

    // One second more than the fire's minute, so the checks below see the bot after the fire has
    // ended.
    const std::vector<double> turns = CourseChanges(s, bot, 61.0);
    // From 3 to 59 in steps of 2 makes (59 - 3) / 2 + 1 = 29 turns.
    ASSERT_EQ(turns.size(), 29u) << "at 3, 5, ... 59 s";
    EXPECT_NEAR(turns.front(), 3.0, 2.5 / 60.0);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_NEAR(turns[i] - turns[i - 1], 2.0, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(bot._viewDistance, 35.f) << "it sees as before";
    EXPECT_TRUE(bot._Buffs.empty());
    EXPECT_EQ(s.h->Find("SoftFire"), nullptr);
    EXPECT_EQ(bot.gameObject().GetComponent<BuffDownBotFire>(), nullptr);
}

TEST(BotDebuffs, SmokeLimitsTheSightToFiveForTwoMinutesAndASecondOneDoesNotStack) {
    BotStage s({.player_ = false});
    s.Load();
    BotController& bot = s.grandpa();
    bot.gameObject().AddComponent<BuffDownBotSmoke>();
    s.h->Step(1);
    // Added a frame after the first, when that one is already at work; the two steps that follow
    // give the duplicate time to remove itself.
    bot.gameObject().AddComponent<BuffDownBotSmoke>();
    s.h->Step(2);
    EXPECT_FLOAT_EQ(bot._viewDistance, 5.f);
    EXPECT_EQ(bot._Buffs, std::vector<std::string>{"BuffDownBotSmoke"});
    EXPECT_EQ(s.h->CreatedCount("E/FX/SmokeWhiteSoft"), 1u);
    EXPECT_EQ(bot.gameObject().GetComponents<BuffDownBotSmoke>().size(), 1u) << "the second removed itself";
    // With the three frames already stepped this is about 119.85 s after the first smoke, and the
    // next 0.3 s takes it to about 120.15 s, so the two checks sit on either side of the two
    // minutes.
    s.h->StepSeconds(119.8);
    EXPECT_FLOAT_EQ(bot._viewDistance, 5.f);
    s.h->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(bot._viewDistance, 35.f);
    EXPECT_TRUE(bot._Buffs.empty());
}

// Fire and smoke at once: the shorter sight holds while both burn, and the
// bot's own comes back after the last, whichever ends first.
TEST(BotDebuffs, FireAndSmokeTogetherGiveTheBotItsOwnSightBackAtTheEnd) {
    BotStage s({.player_ = false});
    s.Load();
    BotController& bot = s.grandpa();
    bot.gameObject().AddComponent<BuffDownBotFire>();
    s.h->Step(1);
    bot.gameObject().AddComponent<BuffDownBotSmoke>();
    s.h->Step(1);
    // Fire alone gives 1 and smoke alone 5. The smoke comes second, so simply writing its own
    // value would show up here as 5.
    EXPECT_FLOAT_EQ(bot._viewDistance, 1.f) << "the smoke does not clear the fire's blindness";
    // Past the fire's 60 s but well within the smoke's 120 s; the following 60 s then take the
    // smoke past its end too.
    s.h->StepSeconds(61.0);
    EXPECT_FLOAT_EQ(bot._viewDistance, 5.f) << "the fire is out; the smoke still hangs";
    s.h->StepSeconds(60.0);
    EXPECT_FLOAT_EQ(bot._viewDistance, 35.f);
}

// One footstep per call, by ground, and nothing out of a listening player's hearing.
TEST(BotFootsteps, StepsFollowTheGroundAndStaySilentFarFromAListeningPlayer) {
    const struct {
        const char* what;
        const char* ground;
        // The values 19 and 21 lie on either side of the hearing limit, and the last case repeats
        // 21 with the listener off to show that the limit then does not apply.
        float playerDistance;
        bool listener;
        const char* plays;  // the path the step comes from, or null
    } cases[] = {
        {"grass, near", "Grass", 10.f, true, "E/Sounds/Steps/Ground/step"},
        {"concrete, near", "Concrete", 10.f, true, "E/Sounds/Steps/Concrete/step"},
        {"no ground name", "", 10.f, true, "E/Sounds/Steps/Concrete/step"},
        {"wood counts as hard ground", "Wood", 19.f, true, "E/Sounds/Steps/Concrete/step"},
        {"far from a listening player", "Grass", 21.f, true, nullptr},
        {"far, the player's listener off", "Grass", 21.f, false, "E/Sounds/Steps/Ground/step"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BotStage s;
        s.Load();
        BotController& bot = s.grandpa();
        BotStage::Freeze(bot, Vec3(0.f));
        s.player().PlayerState = PlayerStateConstants::Hide;
        // The bot stands at the origin, so the player's z alone sets the distance between them.
        s.MovePlayer(Vec3(0.f, 0.f, -c.playerDistance));
        s.player()._AudioListener->SetEnabled(c.listener);
        auto* steps = bot.gameObject().GetComponent<ModelsSounds>();
        ASSERT_NE(steps, nullptr);
        // The ground name is set by hand, so the case does not depend on what the floor under the
        // bot is.
        steps->nameTexture = c.ground;
        steps->_ChangeVolume = true;
        steps->_Volume = 0.25f;
        // Loading the stage may create templates as well, so the step is judged by the growth of
        // the list, not its size.
        const size_t before = s.h->created().size();
        steps->_Steps();
        if (!c.plays) {
            EXPECT_EQ(s.h->created().size(), before);
            continue;
        }
        ASSERT_EQ(s.h->created().size(), before + 1);
        const auto& step = s.h->created().back();
        // _Steps leaves the number it drew in n, and the path ends in it: a 3 on grass gives
        // "E/Sounds/Steps/Ground/step3".
        EXPECT_EQ(step.path, c.plays + std::to_string(steps->n));
        auto* sound = step.object->GetComponent<engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        // Compares two truths: on grass the volume must be 0.25, and on other ground it must
        // differ from 0.25.
        EXPECT_EQ(sound->volume == 0.25f, std::string(c.ground) == "Grass") << "only grass takes the own volume";
    }
}

TEST(BotFootsteps, EachStepIsAFreshDrawOfAllSix) {
    BotStage s({.player_ = false});
    s.Load();
    auto* steps = s.grandpa().gameObject().GetComponent<ModelsSounds>();
    std::set<int> drawn;
    // If the draws are even, the chance that 200 of them miss one of the six numbers is about 6 *
    // (5/6)^200, or one in 10^15, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        steps->_Steps();
        drawn.insert(steps->n);
    }
    // Comparing whole sets also catches a number outside 0 to 5, not just a missing one.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace game::testing
