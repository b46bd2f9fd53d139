#pragma once
// A headless room for the hiding tests, on the game's own templates: the
// player body "FPSController" (tagged "Player", with the state holder) at the
// origin, the HUD "Canvas" published as the chapter's canvas, a cabinet whose
// door "Door" stands at z = 3 with its camera beside it, and whatever a test adds.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "game/core/ProcessState.h"
#include "game/player/FPSController.h"
#include "game/player/hiding/CameraHide.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace game::testing {

class HidingStage : public ::testing::Test {
protected:
    static constexpr float kDoorZ = 3.f;

    void SetUp() override { FillTexts(); }
    void TearDown() override { h_.reset(); }
    // A fresh room and state, for tables of cases that each need their own.
    void NewRoom() {
        h_.reset();  // one world at a time
        ResetProcessState();
        h_ = std::make_unique<gametest::GameHarness>();
        SetUp();
    }

    static void FillTexts() {
        VariblesGlobalText::Text4 = "You can not hide when you are within the olds' eyesight.";
        VariblesGlobalText::Text13 = "Click on the cabinet door to hide in.";
        VariblesGlobalText::Text14 = "It seems that this car can be repaired. Click on it.";
        VariblesGlobalText::Text22 = "You need a board to repair the floor.";
        VariblesGlobalText::Text28 = "It is a safe zone. Grandpa and granny can not get here.";
        VariblesGlobalText::Text32 = "Close";
        VariblesGlobalText::Text33 = "You are in a safe area. \nPlease give 1 minute. \nDo you like to play?";
        VariblesGlobalText::Text34 = "Yes, I liked it.";
        VariblesGlobalText::Text35 = "Did not like.";
    }

    // extra: more objects, each starting with a comma; cabinet: the door's CameraHide fields.
    void Load(const std::string& extra = "", const std::string& cabinet = "") {
        const std::string json = R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "colliders": [{"shape": "box", "size": [40, 1, 40]}]},
            {"name": "FPSController", "tag": "Player", "position": [0, 1, 0],
             "components": [{"type": "CharacterController", "radius": 0.35, "height": 1.8}, {"type": "FPSController"}]},
            {"name": "Canvas"},
            {"name": "Cabinet", "position": [0, 0, 3], "children": [
              {"name": "Door", "position": [0, 1, 0], "components": [{"type": "CameraHide")" +
                                 (cabinet.empty() ? "" : ", " + cabinet) + R"(}]},
              {"name": "CabinetCam", "position": [0, 1.6, 0], "components": [{"type": "Camera", "depth": 1}]}]})" +
                                 extra + "]}";
        ASSERT_TRUE(Loaded(h_->LoadSceneJson(json)));
        h_->Step();
        VariblesGlobal::_Canvas = h_->Find("Canvas");
    }

    engine::Harness& h() { return *h_; }
    engine::GameObject& Any(const std::string& name) {
        engine::GameObject* go = h_->FindAny(name);
        if (!go) throw std::runtime_error("no object \"" + name + "\"");
        return *go;
    }
    CameraHide& cabinet() { return *Any("Door").GetComponent<CameraHide>(); }
    engine::Camera& cabinetCam() { return *Any("CabinetCam").GetComponent<engine::Camera>(); }
    FPSController& player() { return *Any("FPSController").GetComponent<FPSController>(); }
    engine::Input& input() { return *h_->world().system<engine::Input>(); }

    // The player body this far in front of the door.
    void StandAt(float distance) { Any("FPSController").transform().SetPosition({0.f, 1.f, kDoorZ - distance}); }
    // A press on the door and a release after that many frames.
    void Click(int framesHeld = 1) {
        cabinet().OnPointerDown();
        h_->Step(framesHeld);
        cabinet().OnPointerUp();
        h_->Step();
    }
    bool Hidden() {
        return VariblesGlobal::PlayerHide == 1 && player().PlayerState == "hide" && cabinetCam().enabled();
    }
    bool Out() { return VariblesGlobal::PlayerHide == 0 && player().PlayerState == "norm" && !cabinetCam().enabled(); }

    // A popup a test puts up first, so the code sees one on screen.
    void PutUpPopup() {
        engine::GameObject* popup = h_->world().CreateObject("infobox");
        popup->transform().SetParent(&h_->Find("Canvas")->transform(), false);
    }
    size_t Popups() const { return h_->CreatedCount("UI/infobox"); }

private:
    std::unique_ptr<engine::Harness> h_ = std::make_unique<gametest::GameHarness>();
};

}  // namespace game::testing
