#pragma once
// A small room for the escape routes: the player body "FPSController" at the
// origin, the HUD "Canvas", a second canvas published as the chapter's (so a
// test tells which one the loading overlay went under), the game's own
// templates, and stand-ins for the finale scenes, so a test sees which one loads.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"
#include "tests/support/MirroredContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace game::testing {

class RouteRoom : public ::testing::Test {
protected:
    static constexpr const char* kRoom = "room";

    RouteRoom() {
        for (const char* finale : {"final", "final2", "final3", "newyearfinal", "newyearfinal2"})
            content_.Put(std::string("scenes/") + finale + ".json", R"({"objects": [{"name": "FinaleStandIn"}]})");
        NewRoom();
    }

    // A fresh process and a new world, for a table of cases in one test.
    void NewRoom() {
        harness_.reset();
        ResetProcessState();
        engine::HarnessOptions o;
        o.contentRoot = content_.path();
        harness_ = std::make_unique<gametest::GameHarness>(o);
        FillTexts();
    }

    static void FillTexts() {
        using T = VariblesGlobalText;
        T::Text5 = "Find the car wheels.";
        T::Text6 = "You need petrol.";
        T::Text7 = "You need to find the car keys.";
        T::Text44 = "You need a hammer and nails ,\n to retair the ladder.";
        T::Text46 = "Need a paddle.\n I can't sail away without it.";
        T::Text66 = "You need to place it near the gates.";
        T::Text73 = "You need a lighter or matches.";
        T::Text78 = "You need an axe or a knife or an iron bar, or a hammer. You can smash it with a bullet.";
        T::Text79 = "Smashed pumpkins:";
        T::Text80 = "You need to smash 15 pumpkins.";
    }

    // Loads the room with these extra objects (JSON object texts, comma-separated).
    void Load(const std::string& objects) {
        const std::string json = R"({"objects": [
            {"name": "FPSController", "position": [0, 0, 0]},
            {"name": "Canvas"},
            {"name": "ChapterCanvas"})" + (objects.empty() ? "" : "," + objects) + "]}";
        ASSERT_TRUE(Loaded(h().LoadSceneJson(json, kRoom)));
        h().Step();  // every Start has run
        VariblesGlobal::_Canvas = h().Find("ChapterCanvas");
    }

    // A world object carrying one behaviour, with optional extra fields.
    static std::string Thing(const std::string& name, const std::string& type, float z, const std::string& fields = "",
                             const std::string& extra = "") {
        return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) +
               R"(], "components": [{"type": ")" + type + "\"" + (fields.empty() ? "" : ", " + fields) + "}]" +
               (extra.empty() ? "" : ", " + extra) + "}";
    }

    engine::GameObject& Obj(const std::string& name) {
        engine::GameObject* go = h().FindAny(name);
        if (!go) throw std::runtime_error("no object \"" + name + "\" in the room");
        return *go;
    }
    template <class T>
    T& Behaviour(const std::string& name) {
        T* b = Obj(name).GetComponent<T>();
        if (!b) throw std::runtime_error("\"" + name + "\" carries no such behaviour");
        return *b;
    }

    void Press(const std::string& name) { Pointer(name, &engine::Behaviour::OnPointerDown); }
    void Release(const std::string& name) { Pointer(name, &engine::Behaviour::OnPointerUp); }
    // A quick press and release, a frame apart; what the release asks for loads
    // at the end of the next frame.
    void PressRelease(const std::string& name) {
        Press(name);
        h().Step();
        Release(name);
    }
    void Click(const std::string& name) {
        PressRelease(name);
        h().Step();
    }
    void MovePlayer(const engine::Vec3& at) { h().Find("FPSController")->transform().SetPosition(at); }

    bool Active(const std::string& name) const { return h().Find(name) != nullptr; }
    bool Gone(const std::string& name) const { return h().FindAny(name) == nullptr; }
    size_t Popups() const { return h().CreatedCount("UI/infobox"); }
    std::string Scene() { return h().world().activeSceneName(); }
    // The canvas the loading overlay went under ("" when none went up).
    std::string OverlayParent() const {
        for (const auto& made : h().created())
            if (made.path == "UI/PanelLoad" && made.object)
                if (const engine::Transform* parent = made.object->transform().parent())
                    return parent->gameObject().name();
        return "";
    }

    engine::Harness& h() { return *harness_; }
    const engine::Harness& h() const { return *harness_; }

private:
    testsupport::MirroredContent content_;
    std::unique_ptr<engine::Harness> harness_;

    void Pointer(const std::string& name, void (engine::Behaviour::*hook)()) {
        engine::GameObject& go = Obj(name);
        for (const auto& c : go.components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) (b->*hook)();
    }
};

}  // namespace game::testing
