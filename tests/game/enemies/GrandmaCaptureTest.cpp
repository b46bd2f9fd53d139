// The five seconds of a capture, as the player and the HUD live them: held on
// her death camera, kicked over at 1 s, one interstitial at 4 s, respawn at 5 s.
#include "../../support/MirroredContent.h"
#include "../ads/CountingAds.h"
#include "GrandmaStage.h"

#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The event manager is handed a plain function, which cannot carry test state, so the count sits
// at file scope. It outlives a single parameterised run, hence the reset inside the test.
int deathEvents = 0;
void CountDeathEvent() { ++deathEvents; }

struct CaptureCase {
    const char* grandma;
    const char* name;
    int deathEvents;  // the second copy leaves counting to the HUD's skull
};

class GrandmaCapture : public ::testing::TestWithParam<CaptureCase> {};

// The body is one running clock: every StepSeconds adds to the ones before it. Each deadline is
// bracketed by a stop just before and just after: 0.9 and 1.1 s for the kick, 3.9 and 4.1 s for
// the interstitial, 4.9 and 5.1 s for the respawn. Lengthening one step moves all later checks.
TEST_P(GrandmaCapture, RunsTheFiveSecondsInOrder) {
    const CaptureCase& c = GetParam();
    StageOptions o;
    o.grandma = c.grandma;
    o.name = c.name;
    // 1.5 m lies inside the catch distance, which the sight tests place at 2 m (2.01 m is seen but
    // not caught), so the first step is already the catch.
    o.player = PlayerAt(1.5f, 0.f);
    o.hud = true;
    o.ads = true;
    GrandmaStage s(o);
    s.Load();
    deathEvents = 0;
    EventManager::Subscribe(GameEvents::PlayerDead, &CountDeathEvent);
    // Both values are set so that a later change shows: the energy time must drop from 4 to 0 in
    // the catching step, while the axe must survive until the kick and be gone at 1.1 s.
    VariblesGlobal::SelectObject = "gm_axe";
    VariblesGlobal::BankaEnergyTime = 4.f;
    GrandmotherBase& ma = s.grandma();
    engine::GameObject* camera = s.h->FindAny("CameraGrandMA");
    ASSERT_NE(camera, nullptr);
    // Taken before the first step, because the kick moves the camera and the respawn must bring it
    // back to exactly this value.
    const engine::Vec3 cameraRest = camera->transform().localPosition();

    s.h->Step();  // caught
    auto* ads = dynamic_cast<CountingAds*>(ADSTarnwick::instance.Get());  // published at its start
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ma.State, 3);
    EXPECT_TRUE(VariblesGlobal::_PlayerDeath);
    EXPECT_EQ(VariblesGlobal::PlayerHide, 1);
    EXPECT_EQ(VariblesGlobal::BankaEnergyTime, 0.f);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(engine::Camera::Current(s.h->world()), camera->GetComponent<engine::Camera>()) << "the view is hers";

    s.h->StepSeconds(0.9);
    EXPECT_EQ(ma.State, 3);
    EXPECT_EQ(VariblesGlobal::SelectObject, "gm_axe");
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);

    s.h->StepSeconds(0.2);  // the kick
    EXPECT_EQ(ma.State, 4);
    EXPECT_EQ(VariblesGlobal::SelectObject, "");
    EXPECT_EQ(VariblesGlobal::ActionDropDown, 1);
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 1);
    // Handing the body to physics is what lets the view fall, so half a second later the camera
    // must have left its rest position. The respawn checks want the body kinematic again.
    EXPECT_FALSE(camera->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(s.h->CreatedCount("sound/kickSound"), 1u);
    EXPECT_EQ(s.h->CreatedCount("sound/deadman"), 1u);
    s.h->StepSeconds(0.5);
    EXPECT_GT(glm::distance(camera->transform().localPosition(), cameraRest), 0.2f) << "the view tumbles over";

    s.h->StepSeconds(2.3);  // 3.9 s after the catch
    EXPECT_EQ(ads->inters, 0);
    EXPECT_EQ(VariblesGlobal::ADcounter, 0);
    s.h->StepSeconds(0.2);
    EXPECT_EQ(ads->inters, 1);
    EXPECT_EQ(VariblesGlobal::ADcounter, 1);

    s.h->StepSeconds(0.8);  // 4.9 s
    EXPECT_EQ(VariblesGlobal::Death, 0);
    EXPECT_EQ(ma.State, 4);
    s.h->StepSeconds(0.2);  // the respawn
    EXPECT_EQ(ma.State, 0);
    EXPECT_EQ(VariblesGlobal::Death, 1);
    // The skull text reads "1" and Death is 1 for all four variants, but the PlayerDead event is
    // expected once for GrandMA_V2 and not at all for the others. A listener that counted deaths
    // by this event alone would miss the other three.
    EXPECT_EQ(deathEvents, c.deathEvents);
    EXPECT_EQ(s.h->Find("IcoSkullText")->GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(s.player().transform().position(), s.h->Find("SpawnPoint")->transform().position());
    EXPECT_LT(glm::length(s.grandmaObject()->transform().position() - ma.HumanMaPos), 1e-4f);
    EXPECT_EQ(VariblesGlobal::tCanvasBlood, 0);
    EXPECT_EQ(VariblesGlobal::tCanvasUpDown, 0);
    EXPECT_EQ(VariblesGlobal::PlayerHide, 0);
    EXPECT_FALSE(VariblesGlobal::_PlayerDeath);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(camera->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(camera->transform().localPosition(), cameraRest);

    // Runs on to about 8.1 s after the catch to show that the sequence does not start again:
    // neither the interstitial count nor Death may rise a second time.
    s.h->StepSeconds(3.0);
    EXPECT_EQ(ads->inters, 1) << "one interstitial per capture";
    EXPECT_EQ(VariblesGlobal::Death, 1);
    EXPECT_EQ(s.h->world().activeSceneName(), "inline") << "only hard mode ends the chapter";
}

INSTANTIATE_TEST_SUITE_P(Variants, GrandmaCapture,
                         ::testing::Values(CaptureCase{"Objects/GrandMA", "GrandMA", 0},
                                           CaptureCase{"Objects/GrandMA_V2", "GrandMA_V2", 1},
                                           CaptureCase{"Objects/GrandMA_V3", "GrandMA_V3", 0},
                                           CaptureCase{"Objects/GrandMaNightmare", "GrandMaNightmare", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrandmaCaptureHardMode, EndsInTheBadEndAfterTheFullSequence) {
    // Declared before the stage so that it is destroyed after it: the stage is given this
    // content's path, and the bad end scene is loaded from it only some five seconds into the run.
    testsupport::MirroredContent content;
    // One object is enough, since the test looks only at the name of the active scene.
    content.Put("scenes/badend.json", R"({"objects":[{"name":"BadEndStandIn"}]})");
    StageOptions o;
    o.player = PlayerAt(1.f, 0.f);
    GrandmaStage s(o, {.contentRoot = content.path()});
    VariblesGlobal::GameMode = 2;
    // A value other than zero, so that the zero expected after the scene change proves a reset.
    VariblesGlobal::BadEndNumber = 3;
    s.Load();
    s.h->Step();
    ASSERT_EQ(s.grandma().State, 3);
    // The scene must still be the old one at 4.9 s and the new one at 5.1 s, so hard mode changes
    // how the capture ends but not how long it lasts.
    s.h->StepSeconds(4.9);
    EXPECT_EQ(s.h->world().activeSceneName(), "inline");
    s.h->StepSeconds(0.2);
    EXPECT_EQ(s.h->world().activeSceneName(), "badend");
    EXPECT_EQ(VariblesGlobal::BadEndNumber, 0);
    EXPECT_EQ(VariblesGlobal::Death, 1);
}

}  // namespace
}  // namespace game::testing
