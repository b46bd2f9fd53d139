#pragma once
// A small headless room for the item tests: the player body "FPSController" at
// the origin looking along +Z, the HUD "Canvas", a second canvas published as
// the chapter's (so a test can tell which one a popup went under), the hand
// controller, and whatever objects a test adds. Templates come from tests/data/items, whose
// stand-ins for the popup, the HUD buttons and the sounds are plain objects.
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/MeHuman.h"
#include "game/text/VariblesGlobalText.h"
#include "game/core/ProcessState.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace game::testing {

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeHuman::instance = nullptr;
        FillTexts();
    }
    void TearDown() override {
        MeHuman::instance = nullptr;
    }

    // The messages the items read, in English.
    static void FillTexts() {
        using T = VariblesGlobalText;
        T::Text2 = "You picked up the stun gun ammunition.";
        T::Text3 = "You picked up the stun gun. It can knock a man out for a short time.";
        T::Text8 = "You need a saw to cut the board.";
        T::Text16 = "It is necessary to repair the car.";
        T::Text17 = "You need a turnscrew.";
        T::Text21 = "I can break the safe with a help of it.";
        T::Text45 = "You picked up nails.";
        T::Text49 = "Need a knife to cut.";
        T::Text57 = "You found an energy drink. The drink increases speed.";
        T::Text62 = "You need a turnscrew or bolt cutter.";
        T::Text66 = "You need to place it near the gates.";
        T::Text69 = "You picked pneumatic weapon.";
        T::Text73 = "You need a lighter or matches.";
        T::Text86 = "Dogs love such meat.";
        T::Text87 = "Sleeping pills for the dog.";
        T::Text88 = "Meat with sleeping pills";
        T::Text98 = "You picked up a firecracker. Use it to distract granny and grandpa.";
        T::Text100 = "All cameras are switched off.";
    }

    static engine::HarnessOptions Options() {
        engine::HarnessOptions o;
        o.contentRoot = std::string(OLDHOUSE_TEST_DATA) + "/items";
        return o;
    }

    // Loads the room with these extra objects (JSON object texts, comma-separated).
    void Load(const std::string& objects, const std::string& scene = "game") {
        const std::string json = R"({"objects": [
            {"name": "FPSController", "position": [0, 0, 0]},
            {"name": "Canvas"},
            {"name": "ChapterCanvas"},
            {"name": "Hand", "components": [{"type": "MeHuman", "enabled": false}]})" +
                                 (objects.empty() ? "" : "," + objects) + "]}";
        ASSERT_TRUE(Loaded(h().LoadSceneJson(json, scene)));
        h().Step();  // every Start has run
        // The hand controller stays off: these tests read what the items write
        // into the hand protocol before a controller would act on it.
        VariblesGlobal::_Canvas = h().Find("ChapterCanvas");
        MeHuman::instance = h().Find("Hand")->GetComponent<MeHuman>();
    }

    // A world object carrying one behaviour, with optional extra fields.
    static std::string Item(const std::string& name, const std::string& type, float z,
                            const std::string& fields = "") {
        return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) +
               R"(], "components": [{"type": ")" + type + "\"" + (fields.empty() ? "" : ", " + fields) + "}]}";
    }

    // Any object by name, active or not. A missing one fails the test (gtest
    // reports the exception) instead of crashing the whole run.
    engine::GameObject& Obj(const std::string& name) {
        engine::GameObject* go = h().FindAny(name);
        if (!go) throw std::runtime_error("no object \"" + name + "\" in the room");
        return *go;
    }

    void Press(const std::string& name) { Pointer(name, &engine::Behaviour::OnPointerDown); }
    void Release(const std::string& name) { Pointer(name, &engine::Behaviour::OnPointerUp); }
    // A quick press and release, a frame apart, then the frame that removes what went.
    void Click(const std::string& name) {
        Press(name);
        h().Step();
        Release(name);
        h().Step();
    }

    void MovePlayer(float z) { h().Find("FPSController")->transform().SetPosition({0.f, 0.f, z}); }

    // The popup a test put up first, so the items see one on screen.
    void PutUpPopup() {
        engine::GameObject* popup = h().world().CreateObject("infobox");
        popup->transform().SetParent(&h().Find("Canvas")->transform(), false);
    }
    void ClearPopups() {
        while (engine::GameObject* popup = h().Find("infobox")) {
            popup->SetActive(false);
            h().world().Destroy(popup);
        }
    }
    size_t Popups() const { return h().CreatedCount("UI/infobox"); }
    // The canvas the newest popup went under.
    std::string LastPopupParent() const {
        for (auto it = h().created().rbegin(); it != h().created().rend(); ++it)
            if (it->path == "UI/infobox" && it->object)
                if (const engine::Transform* parent = it->object->transform().parent())
                    return parent->gameObject().name();
        return "";
    }
    bool Active(const std::string& name) const { return h().Find(name) != nullptr; }
    bool Gone(const std::string& name) const { return h().FindAny(name) == nullptr; }

    engine::Harness& h() { return *harness_; }
    const engine::Harness& h() const { return *harness_; }
    // A fresh room and state, for tables of cases that each need their own.
    // A fresh process and a new world, for a table of cases in one test.
    void NewRoom() {
        harness_.reset();  // one world at a time
        ResetProcessState();
        harness_ = std::make_unique<gametest::GameHarness>(Options());
    }

private:
    std::unique_ptr<engine::Harness> harness_ = std::make_unique<gametest::GameHarness>(Options());

    void Pointer(const std::string& name, void (engine::Behaviour::*hook)()) {
        engine::GameObject& go = Obj(name);
        for (const auto& c : go.components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) (b->*hook)();
    }
};

}  // namespace game::testing
