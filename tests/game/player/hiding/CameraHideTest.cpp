// Hiding in a cabinet and leaving it.
#include "HidingStage.h"

#include "engine/core/Operations.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanMaNightmare.h"

#include <string>

namespace game {
namespace {

using engine::Vec3;
using testing::HidingStage;

// Puts the player in front of a cabinet, clicks it and checks whether they end up hidden or out,
// on the room that HidingStage supplies. The tests with a table call NewRoom and Load again for
// each row, so one row's flags and popups do not decide the next. Getting in goes through the
// cabinet's pointer handlers or HideMe, and getting out through the ShowMe button that hiding
// creates. What the enemies have seen, the device and the game mode are statics or player fields,
// set before the click they should affect.
class Cabinet : public HidingStage {};

TEST_F(Cabinet, AQuickClickWithinReachHidesThePlayer) {
    // The rows close in on two limits: reach lies between 3.95 and 4.1 m, and the hold between 17
    // and 19 frames, which at 60 frames a second is 0.28 to 0.32 s.
    const struct {
        float distance;
        int framesHeld;
        bool hides;
    } cases[] = {{1.f, 1, true},  {3.95f, 1, true}, {1.f, 17, true},  // 0.28 s
                 {1.f, 19, false},                                    // 0.32 s
                 {4.1f, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.distance) + " m, released after " + std::to_string(c.framesHeld) + " frames");
        NewRoom();
        Load();
        EXPECT_FALSE(cabinetCam().enabled()) << "the cabinet's camera waits off";
        StandAt(c.distance);
        Click(c.framesHeld);
        if (!c.hides) {
            EXPECT_TRUE(Out());
            EXPECT_EQ(h().Find("icoShowMe"), nullptr);
            continue;
        }
        EXPECT_TRUE(Hidden());
        // Hiding has to switch the view as well as the state: the cabinet's camera becomes the
        // current one and the new button refers to that same camera.
        EXPECT_EQ(engine::Camera::Current(h().world()), &cabinetCam());
        engine::GameObject* button = h().Find("icoShowMe");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->transform().parent(), &h().Find("Canvas")->transform());
        EXPECT_EQ(button->GetComponent<ShowMe>()->Cam.Get(), &cabinetCam());
        EXPECT_EQ(h().CreatedCount("Sound/SoundCabinet"), 1u);
    }
}

TEST_F(Cabinet, AnyoneWhoJustSawThePlayerKeepsTheCabinetShut) {
    const struct {
        const char* who;
        // Three watchers report through a global and the bot through a field of the player, so
        // every row takes the player, used or not.
        void (*see)(FPSController&);
    } watchers[] = {
        {"grandmother", [](FPSController&) { VariblesGlobal::MaSee = 1; }},
        {"grandfather", [](FPSController&) { VariblesGlobal::PaSee = 1; }},
        {"son-chapter grandfather", [](FPSController&) { VariblesGlobal::SonSee = 1; }},
        {"bot", [](FPSController& p) { p._EnemySeeYou = true; }},
    };
    for (const auto& w : watchers)
        for (bool popupUp : {false, true}) {
            SCOPED_TRACE(std::string(w.who) + (popupUp ? ", a popup already up" : ""));
            NewRoom();
            Load();
            StandAt(2.f);
            w.see(player());
            if (popupUp) PutUpPopup();
            Click();
            EXPECT_TRUE(Out());
            // A refusal brings up one message, but none while another popup is up. The popup put
            // up by the test itself is not in this count.
            EXPECT_EQ(Popups(), popupUp ? 0u : 1u);
            if (!popupUp) {
                EXPECT_EQ(VariblesGlobal::infoboxText, VariblesGlobalText::Text4);
                ASSERT_NE(h().Find("infobox"), nullptr);
                EXPECT_EQ(h().Find("infobox")->transform().parent(), &h().Find("Canvas")->transform());
            }
        }
}

TEST_F(Cabinet, TheDogsSightDoesNotStopHiding) {
    Load();
    StandAt(2.f);
    // Set at the same point as the other sight flags, yet hiding goes ahead and no message
    // appears.
    VariblesGlobal::DogSee = 1;
    Click();
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Popups(), 0u);
}

TEST_F(Cabinet, AnOpenNoteWindowBlocksPressAndRelease) {
    Load(R"(, {"name": "NoteWindow", "components": [{"type": "LoreNoteWindow"}]})");
    StandAt(2.f);
    Click();
    EXPECT_TRUE(Out());
    // The press went in while the window was open: closing it before the release does not count.
    h().world().Destroy(&Any("NoteWindow"));
    // Destroy takes effect at the end of the frame, so this press still meets the window. The step
    // then removes it, and the release alone must not hide the player.
    cabinet().OnPointerDown();
    h().Step();
    cabinet().OnPointerUp();
    EXPECT_TRUE(Out()) << "the window was still open at the press";
    h().Step();
    // Runs the click's action directly, with no press before it, so the refused press above has no
    // say in the result.
    cabinet()._ClickAction();
    EXPECT_TRUE(Hidden()) << "the window is gone";
}

// Climbing in is loud one time in three: the player's position becomes the
// grandmother's walk target, the Nightmare one in Nightmare play.
TEST_F(Cabinet, ClimbingInCallsTheGrandmotherOneTimeInThree) {
    // A marker far from the room. Both targets are reset to it before each hide, so any other
    // value means that this hide wrote one.
    const Vec3 unset(99.f);
    const struct {
        bool call;
        int nightmare;
    } cases[] = {{false, 0}, {true, 0}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call ? "calling" : "quiet") + (c.nightmare ? ", Nightmare" : ""));
        NewRoom();
        Load("", std::string(R"("CallGrandMA": )") + (c.call ? "true" : "false"));
        VariblesGlobal::GameModeNightmare = c.nightmare;
        StandAt(2.f);
        // Taken while the player stands outside: the target must be this spot.
        const Vec3 body = Any("FPSController").transform().position();
        int calls = 0;
        constexpr int kHides = 90;
        for (int i = 0; i < kHides; ++i) {
            HumanMa::PositionGo = unset;
            HumanMaNightmare::PositionGo = unset;
            cabinet().HideMe();
            // The mode picks which of the two targets may be written; the other must still hold
            // the marker.
            const Vec3& written = c.nightmare ? HumanMaNightmare::PositionGo : HumanMa::PositionGo;
            const Vec3& untouched = c.nightmare ? HumanMa::PositionGo : HumanMaNightmare::PositionGo;
            EXPECT_EQ(untouched, unset);
            if (written != unset) {
                EXPECT_EQ(written, body);
                ++calls;
            }
            // Lets the player out again, so the next HideMe starts from the same place.
            ASSERT_TRUE(CallOperation(*h().Find("icoShowMe")->GetComponent<ShowMe>(), "ShowMePls"));
            h().Step();
        }
        if (!c.call) EXPECT_EQ(calls, 0);
        else {
            // One in three of 90 is 30; the bounds of 15 and 45 lie more than three standard
            // deviations away, so chance alone rarely fails this.
            EXPECT_GT(calls, kHides / 6);
            EXPECT_LT(calls, kHides / 2);
        }
    }
}

TEST_F(Cabinet, TheLeaveButtonOrTOnDesktopLetsThePlayerOut) {
    // The button works on both devices, the key only on "pc"; the mobile key row must leave the
    // player hidden with the button still up.
    const struct {
        const char* device;
        bool byKey;
        bool leaves;
    } cases[] = {{"pc", true, true}, {"mobile", true, false}, {"mobile", false, true}, {"pc", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.byKey ? " with T" : " with the button"));
        NewRoom();
        VariblesGlobal::_Device = c.device;
        Load();
        StandAt(2.f);
        Click();
        ASSERT_TRUE(Hidden());
        if (c.byKey) {
            // Down for one frame and then up, with the shared step below running the frame of the
            // release.
            input().PostKey(engine::Key::T, true);
            h().Step();
            input().PostKey(engine::Key::T, false);
        } else {
            ASSERT_TRUE(CallOperation(*h().Find("icoShowMe")->GetComponent<ShowMe>(), "ShowMePls"));
        }
        h().Step();
        if (!c.leaves) {
            EXPECT_TRUE(Hidden());
            EXPECT_NE(h().Find("icoShowMe"), nullptr);
            continue;
        }
        EXPECT_TRUE(Out());
        EXPECT_EQ(h().FindAny("icoShowMe"), nullptr);
        EXPECT_NE(engine::Camera::Current(h().world()), &cabinetCam());
    }
}

}  // namespace
}  // namespace game
