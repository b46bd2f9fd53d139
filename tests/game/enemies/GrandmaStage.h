#pragma once
// A small stage for the grandmother: a floor, a grandmother from her template
// at the origin facing +Z, a stand-in player (a character capsule with the
// "PlayerHead" sphere, like the real rig) and the respawn point. Options add a
// walkable mesh, walls, the HUD with the registries, bullets and an ad facade.
#include "engine/core/Math.h"
#include "engine/testing/Harness.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanMaNightmare.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace game::testing {

inline constexpr float kPlayerCentre = 0.9f;  // the capsule's middle above the floor

inline std::string Json(const engine::Vec3& v) {
    std::ostringstream s;
    s.precision(9);
    s << "[" << v.x << "," << v.y << "," << v.z << "]";
    return s.str();
}

// A named point for the stage's extra objects, tagged when a tag is given.
inline std::string Point(const std::string& name, const engine::Vec3& at, const std::string& tag = "") {
    return R"({"name":")" + name + R"(",)" + (tag.empty() ? "" : R"("tag":")" + tag + R"(",)") +
           R"("position":)" + Json(at) + "},";
}

// Where the player stands so that the distance from her feet to the player's
// position is exactly `distance`, at `bearing` degrees from her facing (+Z).
inline engine::Vec3 PlayerAt(float distance, float bearingDegrees) {
    const float flat = std::sqrt(distance * distance - kPlayerCentre * kPlayerCentre);
    const float a = glm::radians(bearingDegrees);
    return {flat * std::sin(a), kPlayerCentre, flat * std::cos(a)};
}

struct StageOptions {
    std::string grandma = "Objects/GrandMA";
    std::string name = "GrandMA";
    std::string scene = "inline";  // the scene's name picks her points
    engine::Vec3 player{0.f, kPlayerCentre, -30.f};  // well out of sight behind her
    bool navMesh = false;
    bool hud = false;      // the HUD with its skull counter, and the registries
    bool ads = false;      // a counting ad facade
    int bullets = 0;       // "Bullet0".. waiting, switched off, far away
    std::string extra{};   // more objects, each followed by a comma
};

class GrandmaStage {
public:
    explicit GrandmaStage(const StageOptions& o = {}, engine::HarnessOptions harness = {})
        : h(std::make_unique<gametest::GameHarness>(harness)), options(o) {
        VariblesGlobal::GameMode = 1;
        // She stands where she searches unless a test sends her elsewhere.
        HumanMa::PositionGo = HumanMa_V2::PositionGo = HumanMa_V3::PositionGo = HumanMaNightmare::PositionGo =
            engine::Vec3(0.f);
    }

    // Loads the stage; separate from the constructor so a test can set the
    // global state the grandmother reads at her creation.
    void Load() {
        std::string objects = options.extra;
        objects += R"({"name":"Floor","components":[{"type":"NavMeshStatic","walkable":)" +
                   std::string(options.navMesh ? "true" : "false") + R"(}],"children":[
                        {"name":"Wood","position":[0,-0.1,0],"colliders":[{"shape":"box","size":[60,0.2,60]}]}]},)";
        objects += R"({"name":"FPSController","tag":"Player","layer":"Player","position":)" + Json(options.player) +
                   R"(,"components":[{"type":"CharacterController","height":1.8,"radius":0.35}],
                      "children":[{"name":"Head","tag":"PlayerHead","layer":"Player","position":[0,0.85,0],
                                   "colliders":[{"shape":"sphere","radius":0.3}]}]},)";
        objects += R"({"name":"SpawnPoint","position":[0,0.9,-40]},)";
        if (options.hud) objects += R"({"name":"Registry","components":[{"type":"LoadGame0"}]},{"template":"UI/HUD"},)";
        if (options.ads) objects += R"({"name":"Ads","components":[{"type":"CountingAds"}]},)";
        for (int i = 0; i < options.bullets; ++i)
            objects += R"({"name":"Bullet)" + std::to_string(i) + R"(","tag":"bullet","active":false,"position":[)" +
                       std::to_string(20 + 2 * i) + R"(,1,20],"colliders":[{"shape":"sphere","radius":0.05}],
                          "components":[{"type":"Rigidbody","mass":0.01,"useGravity":false}]},)";
        objects += R"({"template":")" + options.grandma + R"(","name":")" + options.name + R"(","position":[0,0,0]})";
        ASSERT_TRUE(Loaded(h->LoadSceneJson(R"({"objects":[)" + objects + "]}", options.scene)));
    }

    engine::GameObject* grandmaObject() const { return h->Find(options.name); }
    GrandmotherBase& grandma() const { return *grandmaObject()->GetComponent<GrandmotherBase>(); }
    engine::GameObject& player() const { return *h->Find("FPSController"); }
    engine::Vec3& walkTarget() const { return grandma().WalkTarget(); }

    // Fires bullet i into her chest.
    void Shoot(int i) {
        engine::GameObject* bullet = h->FindAny("Bullet" + std::to_string(i));
        ASSERT_NE(bullet, nullptr);
        bullet->transform().SetPosition(grandmaObject()->transform().position() + engine::Vec3(0.f, 1.f, 0.f));
        bullet->SetActive(true);
        h->Step(3);
    }

    std::unique_ptr<engine::Harness> h;
    StageOptions options;
};

}  // namespace game::testing
