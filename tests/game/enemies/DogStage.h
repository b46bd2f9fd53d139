#pragma once
// A small yard for the dog: a walkable floor, the dog from its template at
// its first point "DogPos0" facing +Z, the other three points, the locked dark
// door, the meat lying far off at its home (game2_meatCoor), a stand-in player
// (a character capsule with the "PlayerHead" sphere) well out of sight, the
// respawn point, the HUD with its "Canvas", a counting ad facade and the
// chapter's dog rules.
#include "../ads/CountingAds.h"
#include "GrandmaStage.h"

#include "game/core/ChapterSettings.h"
#include "game/enemies/DogGrandpa.h"
#include "game/world/Door.h"

#include <string>

namespace game::testing {

struct DogStageOptions {
    engine::Vec3 player{0.f, kPlayerCentre, -30.f};
    std::string restartScene;      // ChapterSettings.dogRestartScene
    bool guardsDarkDoor = true;    // ChapterSettings.dogGuardsDarkDoor
    std::string extra;             // more objects, each followed by a comma
};

inline const engine::Vec3 kDogPos[4] = {{0.f, 0.f, 0.f}, {12.f, 0.f, 0.f}, {-12.f, 0.f, 12.f}, {12.f, 0.f, 12.f}};
inline const engine::Vec3 kMeatHome{-20.f, 0.1f, -20.f};

class DogStage {
public:
    explicit DogStage(DogStageOptions o = {}, engine::HarnessOptions harness = {})
        : h(std::make_unique<gametest::GameHarness>(harness)), options(std::move(o)) {
        VariblesGlobal::GameMode = 1;
        VariblesGlobal::game2_meatCoor = kMeatHome;
    }

    void Load() {
        std::string objects = options.extra;
        objects += R"({"name":"Floor","components":[{"type":"NavMeshStatic","walkable":true}],"children":[
                        {"name":"Land","position":[0,-0.1,0],"colliders":[{"shape":"box","size":[60,0.2,60]}]}]},)";
        objects += R"({"name":"FPSController","tag":"Player","layer":"Player","position":)" + Json(options.player) +
                   R"(,"components":[{"type":"CharacterController","height":1.8,"radius":0.35}],
                      "children":[{"name":"Head","tag":"PlayerHead","layer":"Player","position":[0,0.85,0],
                                   "colliders":[{"shape":"sphere","radius":0.3}]}]},)";
        objects += R"({"name":"SpawnPoint","position":[0,0.9,-25]},)";
        for (int i = 0; i < 4; ++i)
            objects += R"({"name":"DogPos)" + std::to_string(i) + R"(","position":)" + Json(kDogPos[i]) + "},";
        objects += R"({"name":"doorKeyDark","position":[25,0,25],"components":[{"type":"Door","Lock":true}]},)";
        objects += R"({"name":"gm_meat","position":)" + Json(kMeatHome) + "},";
        objects += R"({"name":"Registry","components":[{"type":"LoadGame0"}]},{"template":"UI/HUD"},)";
        objects += R"({"name":"Ads","components":[{"type":"CountingAds"}]},)";
        objects += R"({"name":"Chapter","components":[{"type":"ChapterSettings","dogRestartScene":")" +
                   options.restartScene + R"(","dogGuardsDarkDoor":)" + (options.guardsDarkDoor ? "true" : "false") +
                   "}]},";
        objects += R"({"template":"Objects/DogGrandPa","name":"DogGrandPa","position":[0,0,0]})";
        ASSERT_TRUE(Loaded(h->LoadSceneJson(R"({"objects":[)" + objects + "]}")));
    }

    engine::GameObject& dogObject() const { return *h->Find("DogGrandPa"); }
    DogGrandpa& dog() const { return *dogObject().GetComponent<DogGrandpa>(); }
    engine::GameObject& player() const { return *h->Find("FPSController"); }
    engine::GameObject& meat() const { return *h->Find("gm_meat"); }
    Door& darkDoor() const { return *h->Find("doorKeyDark")->GetComponent<Door>(); }
    CountingAds* ads() const { return dynamic_cast<CountingAds*>(ADSTarnwick::instance.Get()); }
    float DogTo(const engine::Vec3& at) const { return glm::distance(dogObject().transform().position(), at); }

    std::unique_ptr<engine::Harness> h;
    DogStageOptions options;
};

}  // namespace game::testing
