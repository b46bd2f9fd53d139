#pragma once
// A small classic-chapter stage for the hand controller and the HUD: the
// player body with its camera, hand, arm, drop anchor and every held model of
// the hand-item table, the HUD template, the registries, and whatever world
// objects a test adds. The content folder is the game's own, plus a hand
// controller with the four poses, so the tests see the poses the hand is put in.
#include "tests/support/MirroredContent.h"
#include "tests/support/Loaded.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemTable.h"
#include "game/items/MeHuman.h"
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace game::testrig {

// The game's content, mirrored file by file, with a hand controller of our
// own and stand-ins for templates other parts of the game provide.
class HandContent : public testsupport::MirroredContent {
public:
    HandContent() {
        Put("animators/FPSHand.json", R"({ "blend": 0.1, "bools": {
            "pistol": { "pose": "lunge" }, "keypos": { "pose": "walk" },
            "sawpos": { "pose": "search" }, "wood": { "pose": "fall" } } })");
        Put("templates/UI/PanelSetup.json", R"({ "name": "PanelSetup", "components": [
            { "type": "RectTransform", "sizeDelta": [600, 400] }, { "type": "Image" } ] })");
    }
};

// The held models, one child of the hand each, as the player rig carries them.
inline std::string HeldModelsJson() {
    std::set<std::string> names;
    for (const ItemRow& row : ItemRows())
        if (!row.held.heldModel.empty()) names.emplace(row.held.heldModel);
    std::string out;
    for (const std::string& name : names) {
        out += R"(, {"name": ")" + name + R"(", "layer": "Default")";
        if (name == "FPS_tabcode") out += R"(, "children": [{"name": "FPS_textcode", "components": [{"type": "TextMesh"}]}])";
        out += "}";
    }
    return out;
}

inline constexpr engine::Vec3 kBodyAt{0.f, 1.f, 0.f};
inline constexpr engine::Vec3 kAnchorAt{0.f, 1.f, 1.f};  // the drop anchor, in front of the body
inline constexpr float kEyeHeight = 0.7f;               // above the body's centre

class Stage : public ::testing::Test {
protected:

    // extra: more objects for the scene, each starting with a comma.
    void Load(const std::string& extra = "", const std::string& handFields = "") {
        const std::string scene = R"({"objects": [
            {"name": "Registry", "components": [{"type": "LoadGame0"}]},
            {"name": "FPSController", "tag": "Player", "position": [0, 1, 0],
             "components": [{"type": "CharacterController", "radius": 0.35, "height": 1.8},
                            {"type": "MeHuman")" + handFields + R"(}],
             "children": [
               {"name": "FirstPersonCharacter", "position": [0, 0.7, 0], "children": [
                 {"name": "FPSHand2", "components": [{"type": "Animator", "controller": "FPSHand", "model": "Palm"}],
                  "children": [{"name": "Palm"}, {"name": "Bone"},
                               {"name": "newArm", "mesh": {"shape": "capsule"}})" + HeldModelsJson() + R"(]}]},
               {"name": "FPSimpulse", "position": [0, 0, 1]}]},
            {"template": "UI/HUD"})" + extra + "]}";
        ASSERT_TRUE(Loaded(h_->LoadSceneJson(scene)));
        h_->Step();
        ASSERT_TRUE(MeHuman::instance);
    }

    MeHuman& hand() const { return *MeHuman::instance; }
    engine::GameObject* Any(std::string_view name) const { return h_->FindAny(name); }
    bool Shown(std::string_view name) const {
        const engine::GameObject* go = Any(name);
        return go && go->activeInHierarchy();
    }
    engine::Animator& poses() const { return *Any("FPSHand2")->GetComponent<engine::Animator>(); }

    // What a pick-up does: hide the world item, write the selection name.
    void PickUp(std::string_view selection, std::string_view worldItem = "") {
        if (!worldItem.empty())
            if (engine::GameObject* item = Any(worldItem)) item->SetActive(false);
        VariblesGlobal::SelectObject = selection;
    }
    // The drop protocol.
    static void RequestDrop() {
        VariblesGlobal::SelectObject.clear();
        VariblesGlobal::ActionDropDown = 1;
    }
    void Hold(std::string_view selection, std::string_view worldItem = "") {
        PickUp(selection, worldItem);
        h_->Step(2);
    }
    // What a pick-up or an alarm zone does: a HUD piece under the canvas.
    engine::GameObject* AddToHud(std::string_view path) {
        engine::GameObject* piece = h_->world().Instantiate(path, h_->Find("Canvas"));
        h_->Step();
        return piece;
    }
    size_t Puts() const { return h_->CreatedCount("Sound/SoundPut"); }

    HandContent content_;
    std::unique_ptr<engine::Harness> h_ = std::make_unique<gametest::GameHarness>(engine::HarnessOptions{
        .seed = 1, .frameTime = 1.f / 60.f, .contentRoot = content_.path()});
};

// A world item lying on a shelf away from the player.
inline std::string WorldItemJson(std::string_view name, const engine::Vec3& at = {4.f, 0.5f, 4.f}) {
    return R"(, {"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) + R"(], "colliders": [{"shape": "box", "size": [0.2, 0.2, 0.2]}]})";
}

}  // namespace game::testrig
