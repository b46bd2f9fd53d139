// The Halloween chapter on small fixtures: the hunt's milestones and drinks,
// the skeleton horde (replacement, the tools it drops, its waiting, the
// capture and its wipe, ghost mode, going home), the king's bullets, the
// seated skeleton, the red lock and the cage.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/core/Primitives.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "game/chapters/halloween/Cage.h"
#include "game/chapters/halloween/HelloweenCanvas.h"
#include "game/chapters/halloween/PumkinBreak.h"
#include "game/chapters/halloween/SeatedSkeleton.h"
#include "game/chapters/halloween/Setup.h"
#include "game/chapters/halloween/Yard.h"
#include "game/core/HalloweenGlobal.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/Skeleton.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/Door.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace game {
namespace {

using VG = VariblesGlobal;
using HG = HalloweenGlobal;

// Builds the objects B0 to B(n-1) as JSON text, each ending in a comma, so another object has to
// follow in the list. They lie together at (30, 1, 30), well away from the things under test; a
// test makes one hit by handing its collider to OnTriggerEnter.
std::string Bullets(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += R"({"name": "B)" + std::to_string(i) + R"(", "tag": "bullet", "position": [30, 1, 30], "colliders": [{"shape": "sphere", "radius": 0.05}]},)";
    return s;
}

// Each test loads one small yard, then drives it by calling handlers and stepping the clock. Much
// of what is checked lives in static members of VG, HG and SkeletonKing, outside the scene. What a
// skeleton or king takes up as it is made, such as the kill count or the game mode, has to be set
// before the scene loads; what the player holds can be set afterwards.
class Halloween : public ::testing::Test {
protected:
    // The yard in small: a walkable floor, the player, the respawn, the gun,
    // the HUD's skull counter, the dropped tools below ground, spots to rise at.
    void LoadYard(const std::string& extra, const engine::Vec3& player = {0.f, 0.9f, -20.f}) {
        // The position goes into the JSON as text. The default keeps the player 20 away from the
        // origin, where most skeletons are placed; the capture tests pass z = 1.5 to stand within
        // reach.
        const std::string p = "[" + std::to_string(player.x) + "," + std::to_string(player.y) + "," + std::to_string(player.z) + "]";
        // The extra text lands between the bullets and the End object, so it is either empty or
        // ends in a comma; End closes the list without one, as JSON requires. Two objects carry
        // the SpawnBot tag, which is why "one at every spot" means 2 in the tests below. A failed
        // ASSERT here returns from this helper only, not from the calling test.
        ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects": [
            {"name": "Floor", "components": [{"type": "NavMeshStatic"}], "children": [
              {"name": "Land", "position": [0, -0.1, 0], "colliders": [{"shape": "box", "size": [60, 0.2, 60]}]}]},
            {"name": "FPSController", "tag": "Player", "position": )" + p + R"(,
             "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.35}]},
            {"name": "SpawnPoint", "position": [0, 0.9, -25]},
            {"name": "Canvas"}, {"name": "IcoSkullText", "components": [{"type": "Text"}]},
            {"name": "gm_GunSMG", "position": [5, 0.9, 5]},
            {"name": "gm_axe", "position": [0, -30, 0]}, {"name": "gm_molotok", "position": [2, -30, 0]},
            {"name": "Spot1", "tag": "SpawnBot", "position": [10, 0, 10]},
            {"name": "Spot2", "tag": "SpawnBot", "position": [-10, 0, 10]},
            )" + Bullets(64) + extra + R"(
            {"name": "End"}
        ]})")));
        // One step of 1/60 s has therefore already run when a test first looks at the scene, which
        // shows in timers read straight after loading.
        h.Step();
    }
    // Inactive objects are found too, so a test can ask a hidden one for activeSelf(). A null from
    // FindAny therefore means the object no longer exists, not that it is switched off.
    engine::GameObject& Obj(const std::string& name) const {
        engine::GameObject* go = h.FindAny(name);
        EXPECT_NE(go, nullptr) << name;
        return *go;
    }
    // Bullet i enters the volume of `target`'s behaviours.
    void Shoot(int i, const std::string& target) {
        // The hit is delivered by hand and not by physics, so it does not matter where the bullet
        // and the target are.
        engine::Collider* bullet = Obj("B" + std::to_string(i)).GetComponent<engine::Collider>();
        // The cast passes over components that are not behaviours and so have no trigger handler.
        for (const auto& c : Obj(target).components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->OnTriggerEnter(*bullet);
        // Gives what the handler started, such as removals and new objects, a frame to take effect
        // before the test looks.
        h.Step();
    }
    // Ends in a comma like the other fragments, so several can be joined and passed to LoadYard.
    // Inside the fixture this name hides the class, which is why the tests write game::Skeleton
    // for the type.
    static std::string Skeleton(const std::string& name, const char* at = "[0, 0, 0]") {
        return R"({"template": "Skeleton", "name": ")" + name + R"(", "position": )" + at + "},";
    }
    // The Bot tag alone is not enough, since tests also give it to the grandparents; the component
    // tells the skeletons apart.
    size_t Skeletons() {
        size_t n = 0;
        for (engine::GameObject* go : h.world().FindGameObjectsWithTag("Bot"))
            if (go->GetComponent<game::Skeleton>()) ++n;
        return n;
    }
    gametest::GameHarness h;
};

// ---------------------------------------------------------------- the hunt

TEST_F(Halloween, TheHuntOpensTheCellarOnceAtTheEleventhAndRevealsTheKeyOnceAtTheTwentieth) {
    // Pumpkin Pi stands at x = i, so the x of the key later tells which pumpkin it was laid at.
    std::string pumpkins;
    for (int i = 1; i <= 22; ++i)
        pumpkins += R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                    R"(, 0.2, 3], "components": [{"type": "PumkinBreak"}], "colliders": [{"shape": "box"}]},)";
    // Both cellar doors start locked, with opposite angles and the second turned by 180 degrees.
    // The key waits at y = -30, below the floor, until the hunt brings it up.
    LoadYard(pumpkins + R"(
        {"name": "Door_sklepp", "components": [{"type": "Door", "Angle": -90, "Lock": true, "LockNameKey": "None"}]},
        {"name": "Door2_sklepp", "rotation": [0, 180, 0], "components": [{"type": "Door", "Angle": 90, "Lock": true, "LockNameKey": "None"}]},
        {"name": "gm_KeyGreen", "position": [0, -30, 4]},
        {"name": "Hunt", "components": [{"type": "PumpkinMilestones", "doors": ["Door_sklepp", "Door2_sklepp"]}]},)");
    h.Step(2);
    // The loop runs past 20 to show that nothing fires twice: the sound of the 11th pumpkin and
    // the LineLine of the 20th must still be counted once at the 22nd.
    for (int i = 1; i <= 22; ++i) {
        SCOPED_TRACE("pumpkin " + std::to_string(i));
        // Taken before the pumpkin breaks, so that the difference below is this pumpkin's own
        // drink and not the running total.
        const size_t drinks = h.CreatedCount("BankaEnergy");
        Obj("P" + std::to_string(i)).GetComponent<PumkinBreak>()->TakeObject();
        h.Step();
        EXPECT_EQ(HG::PumkinBreakCol, i);
        // For i = 1 the remainder is 1 and one drink appears; for 2 and 3 it is 2 and 0 and none
        // does; 4 gives 1 again. Over the 22 pumpkins that makes 8 drinks.
        EXPECT_EQ(h.CreatedCount("BankaEnergy") - drinks, i % 3 == 1 ? 1u : 0u) << "drinks from the 1st, 4th, 7th...";
        // The eleventh pumpkin also wakes the king: his shared state goes from 0 to 1 in the same
        // step as the doors open.
        EXPECT_EQ(SkeletonKing::_GlobalState, i >= 11 ? 1 : 0);
        EXPECT_EQ(h.CreatedCount("Sound/SoundMonsterRoad"), i >= 11 ? 1u : 0u);
        EXPECT_EQ(Obj("Door_sklepp").GetComponent<Door>()->Open, i >= 11);
        EXPECT_EQ(HG::_StateKey, i >= 20 ? 1 : 0);
        EXPECT_EQ(h.CreatedCount("LineLine"), i >= 20 ? 1u : 0u);
        // The key lies where the 20th lay, and stays there.
        if (i >= 20) {
            // Pumpkins 21 and 22 stand at x = 21 and 22, so a key that followed the latest one
            // would fail here.
            EXPECT_FLOAT_EQ(Obj("gm_KeyGreen").transform().position().x, 20.f);
        }
        EXPECT_EQ(h.FindAny("infobox"), nullptr) << "the chapter's own hunt does not count aloud";
    }
}

// This yard differs from the hunt's in having no PumpkinMilestones object; here the infobox does
// carry the count.
TEST_F(Halloween, InAClassicChapterEachPumpkinSaysTheCount) {
    LoadYard(R"({"name": "P1", "position": [0, 0.2, 3], "components": [{"type": "PumkinBreak"}], "colliders": [{"shape": "box"}]},
                {"name": "P2", "position": [1, 0.2, 3], "components": [{"type": "PumkinBreak"}], "colliders": [{"shape": "box"}]},)");
    // Both are taken before a single step, so the box ends up with the text of the second, ending
    // in 2.
    for (const char* p : {"P1", "P2"}) Obj(p).GetComponent<PumkinBreak>()->TakeObject();
    h.Step();
    EXPECT_EQ(HG::PumkinBreakCol, 2);
    EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text79 + " 2");
}

// ---------------------------------------------------------------- the horde

TEST_F(Halloween, AShotSkeletonIsCountedAndAnotherRisesAtASpot) {
    // Throughout these tests mode 0 is ghost, 1 classic and 2 hard.
    VG::GameMode = 1;
    LoadYard(Skeleton("S"));
    // Measured after loading, so that the check does not depend on whether skeletons placed by the
    // scene are counted.
    const size_t before = h.CreatedCount("Skeleton");
    Shoot(0, "S");
    EXPECT_EQ(HG::ZombiesCol, 1);
    EXPECT_EQ(h.CreatedCount("Skeleton"), before + 1);
    // The shot skeleton is still in the scene, in its dying state, while its replacement is
    // already up. That is why the search below leaves out S by name.
    EXPECT_EQ(Obj("S").GetComponent<game::Skeleton>()->State, SkeletonBase::kDying);
    EXPECT_EQ(h.CreatedCount("Sound/SoundDeathZombie"), 1u);
    // The new one stands on one of the spots.
    bool onSpot = false;
    // The flag gathers over both spots because either may be chosen. The 0.5 tolerance allows for
    // a small offset from the exact point.
    for (engine::GameObject* go : h.world().FindGameObjectsWithTag("Bot"))
        if (go->name() != "S")
            for (const char* spot : {"Spot1", "Spot2"})
                onSpot |= glm::distance(go->transform().position(), Obj(spot).transform().position()) < 0.5f;
    EXPECT_TRUE(onSpot);
    // A dying skeleton feels no further bullet.
    Shoot(1, "S");
    // Had the second bullet counted, the kill count would be 2 and one body would have brought two
    // replacements.
    EXPECT_EQ(HG::ZombiesCol, 1);
}

// Each round presets the kill count, loads two skeletons and shoots them in turn. With 7 neither
// is armed; with 8 both carry the axe; with 16 both carry the axe and the molotok. The shots then
// show who drops what, and whether the replacements are armed.
TEST_F(Halloween, TheEighthAndSixteenthKillsArmOnlyLaterSkeletonsAndOnlyTheFirstCarrierDrops) {
    for (int kills : {7, 8, 16}) {
        SCOPED_TRACE(kills);
        // The counters are static and survive from the round before, so they are cleared first,
        // and the count is set before loading because skeletons are armed according to it when
        // they are made.
        HG::Reset();
        HG::ZombiesCol = kills;
        // A world of its own for each round, so no skeleton or dropped tool is left over from the
        // last one. The fixture's h stays without a scene in this test.
        gametest::GameHarness fresh;
        ASSERT_TRUE(Loaded(fresh.LoadSceneJson(R"({"objects": [{"name": "FPSController", "position": [0, 0.9, -20]},
            {"name": "Canvas"}, {"name": "gm_axe", "position": [0, -30, 0]}, {"name": "gm_molotok", "position": [2, -30, 0]},
            {"name": "Spot", "tag": "SpawnBot", "position": [10, 0, 10]},
            {"name": "B0", "tag": "bullet", "colliders": [{"shape": "sphere"}]}, {"name": "B1", "tag": "bullet", "colliders": [{"shape": "sphere"}]},
            {"template": "Skeleton", "name": "First", "position": [3, 0, 0]},
            {"template": "Skeleton", "name": "Second", "position": [-3, 0, 0]}]})")));
        fresh.Step();
        auto* first = fresh.FindAny("First")->GetComponent<game::Skeleton>();
        auto* second = fresh.FindAny("Second")->GetComponent<game::Skeleton>();
        // Both skeletons were made at the same count, so both carry the same tools; being first
        // matters only at the drop.
        EXPECT_EQ(first->StateAxe, kills >= 8 ? 1 : 0);
        EXPECT_EQ(first->StateMolotok, kills >= 16 ? 1 : 0);
        EXPECT_EQ(second->StateAxe, first->StateAxe);
        // The first carrier killed drops the tool where it fell...
        auto shoot = [&](const char* bullet, game::Skeleton* s) {
            engine::Collider* b = fresh.FindAny(bullet)->GetComponent<engine::Collider>();
            s->OnTriggerEnter(*b);
            fresh.Step();
        };
        shoot("B0", first);
        // The tools start at y = -30, so a height above -1 means this one was brought up to the
        // ground. Comparing the two conditions also checks that it stays buried at 7 kills.
        const float axeY = fresh.FindAny("gm_axe")->transform().position().y;
        EXPECT_EQ(axeY > -1.f, kills >= 8);
        EXPECT_EQ(fresh.FindAny("gm_molotok")->transform().position().y > -1.f, kills >= 16);
        EXPECT_EQ(HG::StateAxe, kills >= 8 ? 1 : 0);
        if (kills >= 8) {
            // First stood at x = 3, while the axe started at x = 0 and Second stands at x = -3, so
            // this value can only come from the first carrier.
            EXPECT_FLOAT_EQ(fresh.FindAny("gm_axe")->transform().position().x, 3.f);
            // At 16 both tools fall at once, and the text left in the box is Text75; at 8 the axe
            // falls alone with Text74.
            EXPECT_EQ(VG::infoboxText, kills >= 16 ? VariblesGlobalText::Text75 : VariblesGlobalText::Text74);
        }
        // ...a later carrier drops nothing, and skeletons made once it has
        // dropped carry none; while it has not, those made from the 8th kill on do.
        shoot("B1", second);
        if (kills >= 8) {
            // Still 3 and not -3: the second carrier's death has not moved the axe.
            EXPECT_FLOAT_EQ(fresh.FindAny("gm_axe")->transform().position().x, 3.f);
        }
        fresh.Step();
        for (engine::GameObject* go : fresh.world().FindGameObjectsWithTag("Bot"))
            if (auto* s = go->GetComponent<game::Skeleton>(); s && s->State != SkeletonBase::kDying) {
                // Starting from 7, the first shot makes 8 kills with no axe dropped yet, so both
                // replacements carry one. Starting from 8 or 16, the first shot drops the axe, and
                // the replacements come without it.
                EXPECT_EQ(s->StateAxe, kills == 7 ? 1 : 0);
                // From 7 the count only reaches 9, short of 16; from 16 the molotok has already
                // been dropped.
                EXPECT_EQ(s->StateMolotok, 0);
            }
    }
}

TEST_F(Halloween, ASkeletonMadeAfterTwentyKillsWaitsTenSeconds) {
    VG::GameMode = 1;
    // Set before loading, because the wait is given to a skeleton as it is made.
    HG::ZombiesCol = 20;
    LoadYard(Skeleton("S", "[0, 0, 0]"));
    auto* s = Obj("S").GetComponent<game::Skeleton>();
    // The loading step has already taken 1/60 s off the timer, so adding it back gives the full
    // ten seconds.
    EXPECT_FLOAT_EQ(s->TimerWait + 1.f / 60.f, 10.f);
    // With the loading step this makes about 9.82 s, just short of the wait; the 0.4 s further
    // down brings it to about 10.22 s, just past it.
    h.StepSeconds(9.8);
    EXPECT_EQ(s->State, SkeletonBase::kWaiting);
    EXPECT_EQ(s->AnimT2, "idle");
    h.StepSeconds(0.4);
    EXPECT_EQ(s->State, SkeletonBase::kChasing);
}

// The skeleton starts 1.5 from the player, the same distance at which the capture test is caught.
// Here it plays the attack but its state stays at chasing.
TEST_F(Halloween, InGhostModeASkeletonAttacksAndMakesThePlayerDropButNeverCaptures) {
    VG::GameMode = 0;
    LoadYard(Skeleton("S", "[0, 0, 0]"), {0.f, 0.9f, 1.5f});
    VG::SelectObject = "GunSMG";
    h.StepSeconds(0.5);
    auto* s = Obj("S").GetComponent<game::Skeleton>();
    EXPECT_EQ(s->State, SkeletonBase::kChasing);
    EXPECT_EQ(s->AnimT2, "attack");
    // The attack empties the hand and raises the drop flag; PlayerHide stays 0, where a capture
    // would set it to 1.
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_EQ(VG::ActionDropDown, 1);
    EXPECT_EQ(VG::PlayerHide, 0);
    // Longer than the whole capture sequence of the next test, which is over after 0.3 + 1.0 + 4.1
    // = 5.4 s, so a capture that was merely late would show up here.
    h.StepSeconds(6);
    EXPECT_EQ(s->State, SkeletonBase::kChasing);
    EXPECT_EQ(VG::Death, 0);
}

// Follows the capture in time: caught within 0.3 s, the kick by 1.3 s, and by 5.4 s the wipe, the
// respawn and the new skeletons. GrandMA stands in a corner as a bystander with the Bot tag.
TEST_F(Halloween, ACaptureRespawnsThePlayerWithTheGunAndWipesEveryBot) {
    VG::GameMode = 1;
    LoadYard(Skeleton("S", "[0, 0, 0]") + R"({"name": "GrandMA", "tag": "Bot", "position": [-8, 0, -8]},)", {0.f, 0.9f, 1.5f});
    h.StepSeconds(0.3);
    auto* s = Obj("S").GetComponent<game::Skeleton>();
    ASSERT_EQ(s->State, SkeletonBase::kCapture);
    EXPECT_EQ(VG::PlayerHide, 1);
    EXPECT_TRUE(s->CameraDeath.Get()->activeSelf());
    h.StepSeconds(1.0);
    EXPECT_EQ(s->State, SkeletonBase::kAfterKick);
    EXPECT_EQ(h.CreatedCount("sound/kickSound"), 1u);
    // Taken after the kick but before the wipe, so the difference counts only the skeletons the
    // wipe brings.
    const size_t before = h.CreatedCount("Skeleton");
    h.StepSeconds(4.1);
    // From here on S is looked up by name: the pointer s refers to an object that no longer
    // exists.
    EXPECT_EQ(h.FindAny("S"), nullptr);
    EXPECT_EQ(h.FindAny("GrandMA"), nullptr) << "a skeleton's capture spares nobody";
    EXPECT_EQ(h.CreatedCount("Skeleton"), before + 2) << "one at every spot";
    EXPECT_EQ(Skeletons(), 2u);
    const engine::Vec3 spawn = Obj("SpawnPoint").transform().position();
    EXPECT_LT(glm::distance(Obj("FPSController").transform().position(), spawn), 0.01f);
    // The gun is laid 1 below the spawn point, which sits at standing height: 0.9 - 1 = -0.1,
    // about the level of the floor.
    EXPECT_LT(glm::distance(Obj("gm_GunSMG").transform().position(), spawn - engine::Vec3(0.f, 1.f, 0.f)), 0.01f);
    EXPECT_EQ(VG::Death, 1);
    // The capture has to give back the flag it set, so that the player is visible again after
    // respawning.
    EXPECT_EQ(VG::PlayerHide, 0);
}

TEST_F(Halloween, TheKingsCaptureSparesTheGrandparentsAndBringsANewKing) {
    VG::GameMode = 1;
    // The king has to be awake when the yard loads; with state 0 he would not react to the player.
    SkeletonKing::_GlobalState = 1;
    LoadYard(R"({"template": "SkeletonKing", "name": "King", "position": [0, 0, 0]},
                {"name": "GrandMA", "tag": "Bot", "position": [-8, 0, -8]}, {"name": "GrandPAbot", "tag": "Bot", "position": [-9, 0, -8]},
                {"name": "Other", "tag": "Bot", "position": [-7, 0, -8]},)", {0.f, 0.9f, 1.5f});
    h.StepSeconds(7.5);  // the king roars first
    ASSERT_EQ(Obj("King").GetComponent<SkeletonKing>()->State, SkeletonBase::kCapture);
    // Covers the rest of the capture, after which the wipe must have removed Other while leaving
    // the two grandparents, who carry the same Bot tag. They are told apart by something other
    // than the tag.
    h.StepSeconds(5.2);
    EXPECT_NE(h.FindAny("GrandMA"), nullptr);
    EXPECT_NE(h.FindAny("GrandPAbot"), nullptr);
    EXPECT_EQ(h.FindAny("Other"), nullptr);
    EXPECT_EQ(h.CreatedCount("SkeletonKing"), 1u);
    // The count above only proves that a new king was made. This one proves that he outlives the
    // wipe, which happens in the same capture.
    EXPECT_NE(h.world().FindObjectOfType<SkeletonKing>(), nullptr) << "the new king is not wiped";
}

TEST_F(Halloween, OnceTheGrandmotherIsFreeTheSkeletonsRunHomeAndVanish) {
    VG::GameMode = 1;
    // The player is 12 away, far enough that the skeleton spends the next three seconds walking
    // and does not capture anyone.
    LoadYard(Skeleton("S", "[0, 0, 0]"), {0.f, 0.9f, 12.f});
    h.StepSeconds(3);
    auto* s = Obj("S").GetComponent<game::Skeleton>();
    // It has to be well away from where it rose, otherwise its vanishing would say nothing about
    // running home. The pointer s must not be used after the next long step, in which the skeleton
    // is removed.
    ASSERT_GT(glm::distance(s->transform().position(), engine::Vec3(0.f)), 1.6f) << "it set off after the player";
    HG::_GrandMaFree = 1;
    h.StepSeconds(6);
    EXPECT_EQ(h.FindAny("S"), nullptr);
    // A skeleton that is shot is replaced at a spot; one that goes home is not, so the yard ends
    // up empty.
    EXPECT_EQ(Skeletons(), 0u) << "nobody takes its place";
}

TEST_F(Halloween, TheKingTakesThirtyFiveBulletsInClassicSixtyInHardAndNoneAsleep) {
    for (const auto& [mode, bullets] : {std::pair{1, 35}, std::pair{2, 60}}) {
        SCOPED_TRACE(mode);
        VG::GameMode = mode;
        // The previous round left the king awake in a static, so he is put back to sleep before
        // each new scene.
        SkeletonKing::_GlobalState = 0;
        gametest::GameHarness fresh;
        // Hard mode needs B0 for the sleeping king and B1 to B60 for the waking one, 61 in all, so
        // 64 bullets are enough. Each shot uses a bullet of its own.
        ASSERT_TRUE(Loaded(fresh.LoadSceneJson(R"({"objects": [{"name": "FPSController", "position": [0, 0.9, -20]},
            )" + Bullets(64) + R"({"template": "SkeletonKing", "name": "King"}]})")));
        fresh.Step();
        auto* king = fresh.FindAny("King")->GetComponent<SkeletonKing>();
        // His life is set from the game mode as he is made, which is why the mode is chosen before
        // loading.
        EXPECT_EQ(king->_SkeletLife, bullets);
        auto shoot = [&](int i) {
            king->OnTriggerEnter(*fresh.FindAny("B" + std::to_string(i))->GetComponent<engine::Collider>());
            fresh.Step();
        };
        shoot(0);
        EXPECT_EQ(king->_SkeletLife, bullets) << "asleep, it ignores bullets";
        EXPECT_NE(fresh.FindAny("B0"), nullptr) << "and the bullet flies on";
        SkeletonKing::_GlobalState = 1;
        // In classic this fires B1 to B34, which leaves one life; B35 below is the shot that fells
        // him.
        for (int i = 1; i < bullets; ++i) shoot(i);
        EXPECT_NE(king->State, SkeletonBase::kDying);
        shoot(bullets);
        EXPECT_EQ(king->State, SkeletonBase::kDying);
        EXPECT_EQ(HG::ZombiesCol, 0) << "the king is not counted";
        EXPECT_EQ(fresh.CreatedCount("Skeleton"), 0u) << "nor replaced";
    }
}

// ---------------------------------------------------------------- the rest of the yard

TEST_F(Halloween, TheFourthBulletNotTheThirdCollapsesASeatedSkeleton) {
    LoadYard(R"({"name": "Seated", "components": [{"type": "H_SkeletonSit"}], "colliders": [{"shape": "box", "trigger": true}]},)");
    // One deadman sound for each hit is the only answer to the first three bullets; the skeleton
    // itself stays.
    for (int i = 0; i < 3; ++i) Shoot(i, "Seated");
    EXPECT_NE(h.FindAny("Seated"), nullptr);
    EXPECT_EQ(h.CreatedCount("sound/deadman"), 3u);
    Shoot(3, "Seated");
    EXPECT_EQ(h.FindAny("Seated"), nullptr);
    for (const char* made : {"SkeletCrash", "Sound/SoundDeathZombie", "Sound/SkeletonCrash"}) EXPECT_EQ(h.CreatedCount(made), 1u) << made;
    // The bones lie for 4 s, so 4.5 s leaves half a second to spare.
    h.StepSeconds(4.5);
    EXPECT_EQ(h.FindAny("SkeletCrash"), nullptr) << "the bones are gone after 4 s";
}

TEST_F(Halloween, TheRedLockOpensToTheRedKeyAlone) {
    // The lock is placed half a unit in front of the player, and the tests call its pointer
    // handler directly.
    LoadYard(R"({"name": "lockRed", "position": [0, 1, -19.5], "components": [{"type": "RedLockH"}], "colliders": [{"shape": "box"}]},)");
    auto* lock = Obj("lockRed").GetComponent<RedLockH>();
    // An empty hand, the wrong key and the tool for the cage each get the same refusal.
    for (const char* held : {"", "KeyGreen", "Boltorez"}) {
        VG::SelectObject = held;
        lock->OnPointerUp();
        h.Step();
        EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text108) << held;
        // "inline" is the name of a scene loaded from JSON text, so this shows that no scene
        // change has begun.
        EXPECT_EQ(h.world().activeSceneName(), "inline");
    }
    // Set by hand, so that the check at the end proves the flag goes back to 0 and was not simply
    // 0 from the start.
    HG::_GrandMaFree = 1;
    VG::SelectObject = "KeyRed";
    lock->OnPointerUp();
    h.Step(2);
    EXPECT_EQ(h.world().activeSceneName(), "finalhalloween");
    EXPECT_EQ(HG::_GrandMaFree, 0);
}

// The fences are given in their closed places, 1.5 to either side. Loading swings them open and
// hides the lock; stepping into the gate puts them back, shows the lock and raises the first
// skeletons.
TEST_F(Halloween, TheGateSlamsBehindThePlayerAndTheFirstSkeletonsRise) {
    LoadYard(R"({"name": "Zabor3YY", "position": [1.5, 0, -22]}, {"name": "Zabor2YY", "position": [-1.5, 0, -22]},
                {"name": "lockRed", "position": [0, 1, -22]},
                {"name": "Walker", "tag": "Player", "position": [0, 1, -18], "colliders": [{"shape": "sphere"}]},
                {"name": "Gate", "position": [0, 1, -18], "components": [{"type": "TriggerCloseVorota"}], "colliders": [{"shape": "box", "trigger": true}]},)");
    // Already hidden by the loading step, before anyone has touched the gate.
    EXPECT_FALSE(Obj("lockRed").activeSelf());
    EXPECT_NEAR(Obj("Zabor3YY").transform().position().x, 3.7f, 1e-4f);
    EXPECT_NEAR(Obj("Zabor2YY").transform().position().z, -21.5f, 1e-4f);
    auto* gate = Obj("Gate").GetComponent<TriggerCloseVorota>();
    // Walker serves only to supply a collider with the Player tag for the direct call.
    gate->OnTriggerEnter(*Obj("Walker").GetComponent<engine::Collider>());
    h.Step();
    EXPECT_NEAR(Obj("Zabor3YY").transform().position().x, 1.5f, 1e-4f);
    const float yaw = Obj("Zabor2YY").transform().eulerAngles().y;
    // Angles may be read as 0 to 360, so a closed fence could come back as 359.9995; the smaller
    // of yaw and 360 - yaw turns that into 0.0005.
    EXPECT_NEAR(std::min(yaw, 360.f - yaw), 0.f, 1e-3f);
    EXPECT_TRUE(Obj("lockRed").activeSelf());
    EXPECT_EQ(h.CreatedCount("Skeleton"), 2u) << "one at each of the (first four) spots";
    // The gate removes itself after slamming, so it can fire once only, and the pointer to it is
    // dead from here on.
    EXPECT_EQ(h.FindAny("Gate"), nullptr);
}

TEST_F(Halloween, TheBoltCutterFreesTheGrandmotherAndNothingElseDoes) {
    // The chains refer to the other objects by name. Caged is the figure in the cage and
    // GrandMAbot the walking one, placed far off at (20, 0, 20), so that a move to the cage can be
    // told from staying put.
    LoadYard(R"({"name": "Caged", "position": [-4, 0, -19]}, {"name": "Cep1"}, {"name": "Cep2"}, {"name": "Cep3"},
                {"name": "Maska"}, {"name": "Orugie"}, {"name": "Rods", "components": [{"type": "Rigidbody", "isKinematic": true}]},
                {"name": "Grate", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "NavMeshObstacle", "carve": true}]},
                {"name": "GrandMAbot", "tag": "Bot", "position": [20, 0, 20]},
                {"name": "Chains", "position": [-3, 1, -19], "colliders": [{"shape": "box"}], "components": [{"type": "H_Cepp",
                  "_MaReshetka": "Caged", "_MaOriginal": "GrandMAbot", "_Maska": "Maska", "_Orugie": "Orugie", "_Cep1": "Cep1",
                  "_Cep2": "Cep2", "_Cep3": "Cep3", "_Reshetka": "Grate", "_Prutiya": "Rods"}]},)");
    auto* chains = Obj("Chains").GetComponent<H_Cepp>();
    // The pointer is kept because she is hidden at first, and the same object must be the one that
    // appears later.
    engine::GameObject* free = chains->_MaOriginal.Get();
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->activeSelf()) << "hidden until she is freed";
    VG::SelectObject = "Axe";
    chains->_ClickAction();
    h.Step();
    EXPECT_EQ(VG::infoboxText, VariblesGlobalText::Text111);
    EXPECT_EQ(HG::_GrandMaFree, 0);
    VG::SelectObject = "Boltorez";
    chains->_ClickAction();
    h.Step();
    // The flag, one chain, the obstacle and the grate change at once; swapping the two figures
    // takes two seconds more.
    EXPECT_EQ(HG::_GrandMaFree, 1);
    EXPECT_FALSE(Obj("Cep2").activeSelf());
    // The obstacle carves a hole in the navigation mesh while it is enabled; switching it off lets
    // a walker pass through the opening.
    EXPECT_FALSE(Obj("Grate").GetComponent<engine::NavMeshObstacle>()->enabled()) << "the way into the cage is open";
    EXPECT_FALSE(Obj("Grate").GetComponent<engine::Rigidbody>()->isKinematic) << "the grate falls";
    EXPECT_EQ(h.CreatedCount("Sound/MetalBreak"), 1u);
    h.StepSeconds(2.1);
    EXPECT_EQ(h.FindAny("Caged"), nullptr);
    EXPECT_TRUE(free->activeSelf());
    // She appears where Caged stood, not where the scene had placed her.
    EXPECT_LT(glm::distance(free->transform().position(), engine::Vec3(-4.f, 0.f, -19.f)), 0.01f);
    // These are still found by name, so they are switched off and not destroyed, unlike Caged.
    for (const char* gone : {"Cep1", "Maska", "Orugie", "Grate", "Rods"}) EXPECT_FALSE(Obj(gone).activeSelf()) << gone;
}

TEST_F(Halloween, TheEventPanelSwitchesTheHuntAndLaughsOnlyTheFirstTime) {
    // Uses the game's own scene and not a JSON fixture, so the panel comes with its real texts and
    // wiring.
    ASSERT_TRUE(Loaded(h.LoadScene("HalloweenEvent")));
    h.Step();
    auto* panel = h.world().FindObjectOfType<HelloweenCanvas>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(VG::GameModeHelloween, 0);
    panel->SelectOn();
    panel->SelectOff();
    // Switching on a second time sets the mode again but adds no laugh: the count below stays at
    // 1.
    panel->SelectOn();
    EXPECT_EQ(VG::GameModeHelloween, 1);
    EXPECT_EQ(h.CreatedCount("Sound/SoundDevilLaugh"), 1u);
    EXPECT_EQ(Obj("TextDesc").GetComponent<engine::Text>()->text, VariblesGlobalText::Text83);
    panel->StartGame();
    h.Step(3);
    EXPECT_EQ(h.world().activeSceneName(), "chapters");
    EXPECT_EQ(VG::LoadScene, "chapter");
    // The mode is a static, so it carries over from the panel's scene into the next one.
    EXPECT_EQ(VG::GameModeHelloween, 1) << "the choice lasts the run";
}

}  // namespace
}  // namespace game
