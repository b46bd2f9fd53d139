#include "game/core/GameLoad.h"

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "game/core/ChapterSettings.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon.h"
#include "game/enemies/HumanPa.h"

#include <string_view>

namespace game {

OLDHOUSE_REGISTER(GameLoad)

namespace {

// Key items and the tag of the spots each may start on, in placing order.
struct ItemSpawn {
    std::string_view item;
    std::string_view tag;
};
constexpr ItemSpawn kItemSpawns[] = {
    {"gm_KeyGreen", "GreenKey"},   {"gm_crowbar", "SpawnCrowbar"},         {"gm_wrench01", "SpawnWrench01"},
    {"gm_KeyRed", "RedKey"},       {"gm_screwdriver", "SpawnScrewdriver"}, {"gm_kusachki", "Kusachki"},
    {"gm_wheel1", "SpawnWheel"},
};

// The HUD icon of each difficulty that has one.
struct Difficulty {
    int mode;
    std::string_view icon;  // template under UI/ and the created object's name
    float speedKick;        // 0: unchanged
};
constexpr Difficulty kDifficulties[] = {{0, "icoGhost", 0.f}, {2, "icoDevil", 750.f}, {3, "IcoChick", 250.f}};

// The intro blocker may be switched off in the scene, so it is looked for among inactive objects too.
engine::GameObject* FindEvenInactive(const engine::World& world, std::string_view name) {
    for (engine::GameObject* go : world.objects())
        if (go->name() == name && !go->IsDestroying()) return go;
    return nullptr;
}

// Each draw comes from a generator of its own, seeded from the world's random
// source: that source is clock-seeded in the game, so codes differ from run to
// run, and fixed-seeded under the test harness, so a headless run repeats.
int DrawFreshly(engine::Random& source, int minInclusive, int maxInclusive) {
    engine::Random draw(source.NextU64());
    return draw.Range(minInclusive, maxInclusive + 1);
}

}  // namespace

void GameLoad::Fields(engine::FieldBinder& f) {
    f("_Canvas", _Canvas)("_FirstPersonCharacter", _FirstPersonCharacter);
}

// The chapter's own names (intro blocker, cell doors, the dog...) are declared by its ChapterSettings.
void GameLoad::Lookups(engine::LookupBinder& l) const {
    if (!_Canvas) l.Object("Canvas");
    if (!_FirstPersonCharacter) l.Object("FirstPersonCharacter");
    l.Object("Canvas");  // the ghost-mode offer's parent, whatever _Canvas is
    l.Object("CameraFPS").Optional().Object("textcode");
    for (const ItemSpawn& row : kItemSpawns) l.Optional().Object(row.item).Optional().Tag(row.tag);
    for (const Difficulty& d : kDifficulties) l.Template("UI/" + std::string(d.icon));
    l.Template("UI/PanelBlackWhite").Template("UI/PanelADghost");
}

int GameLoad::DrawDoorCode(engine::Random& random) { return DrawFreshly(random, 1001, 9998); }
int GameLoad::DrawSecondCode(engine::Random& random) { return DrawFreshly(random, 40, 98); }

void GameLoad::LockCursor(bool locked) const {
    if (auto* input = world().system<engine::Input>()) {
        input->SetCursorLocked(locked);
        input->SetCursorVisible(!locked);
    }
}

void GameLoad::Start() {
    if (VariblesGlobal::_Device != "mobile") LockCursor(true);

    if (!_Canvas)
        if (engine::GameObject* canvas = Find("Canvas")) _Canvas = canvas->GetComponent<engine::Canvas>();
    if (!_FirstPersonCharacter)
        if (engine::GameObject* eye = Find("FirstPersonCharacter")) _FirstPersonCharacter = eye->GetComponent<engine::Camera>();
    engine::Canvas* canvas = _Canvas.Get();
    VariblesGlobal::_Canvas = canvas ? &canvas->gameObject() : nullptr;
    time().timeScale = 1.f;
    chapter_ = ChapterSettings::Of(world());

    ResetRun();

    if (engine::GameObject* cameraFps = Find("CameraFPS"))
        if (auto* camera = cameraFps->GetComponent<engine::Camera>()) {
            camera->SetEnabled(false);
            camera->SetEnabled(true);
        }

    DrawCodes();
    ApplySceneSettings();
    PlaceItems();
    ShowDifficulty();
    Instantiate("UI/PanelBlackWhite", VariblesGlobal::_Canvas.Get());
}

void GameLoad::ResetRun() {
    VariblesGlobal::ResetRun();
    // He carries the car key again; the red key, once dropped, stays dropped.
    HumanPa::PA_keycar_State = 0;
    TimeAll = 0.f;
    StateSoundDog = 0;
    sceneName = world().activeSceneName();
}

void GameLoad::DrawCodes() {
    VariblesGlobal::CODEnumberGenerate = std::to_string(DrawDoorCode(random()));
    if (engine::GameObject* shown = Find("textcode"))
        if (auto* text = shown->GetComponent<engine::TextMesh>()) text->SetText(VariblesGlobal::CODEnumberGenerate);
    VariblesGlobal::CODEnumberGenerate2 = std::to_string(DrawSecondCode(random()));
}

void GameLoad::ApplySceneSettings() {
    if (VariblesGlobal::game1_Final == 1)
        for (const std::string& name : chapter_.removedIfGame1Final) DeactivateAndDestroy(Find(name));
    if (!chapter_.meatObject.empty())
        if (engine::GameObject* meat = Find(chapter_.meatObject)) VariblesGlobal::game2_meatCoor = meat->transform().position();
    if (const size_t pairs = chapter_.cellDoorPairs.size() / 2; pairs > 0) {
        const size_t drawn = static_cast<size_t>(random().Range(0, static_cast<int>(pairs)));
        for (size_t door = 2 * drawn; door < 2 * drawn + 2; ++door) DeactivateAndDestroy(Find(chapter_.cellDoorPairs[door]));
    }
    if (chapter_.playerHiddenAtStart) VariblesGlobal::PlayerHide = 1;  // until the intro lets the player out
    if (chapter_.introBlocker == "removedAtOnce") DeactivateAndDestroy(FindEvenInactive(world(), "PanelBlock"));
    if (chapter_.farClipPlane > 0.f)
        if (engine::Camera* eye = _FirstPersonCharacter.Get()) eye->farClipPlane = chapter_.farClipPlane;
    if (chapter_.introBlocker == "shownForASecond")
        if (engine::GameObject* panel = FindEvenInactive(world(), "PanelBlock")) {
            panel->SetActive(true);
            Destroy(panel, 1.f);
        }
}

void GameLoad::PlaceItems() {
    for (const ItemSpawn& row : kItemSpawns) {
        engine::GameObject* item = Find(row.item);
        if (!item) continue;  // the green key's spots are only looked at when the key exists, like every row's
        std::vector<engine::GameObject*> spots = FindGameObjectsWithTag(row.tag);
        respawns.assign(spots.begin(), spots.end());
        if (respawns.empty()) continue;
        SelectSpawn = random().Range(0, static_cast<int>(respawns.size()));
        item->transform().SetPosition(respawns[static_cast<size_t>(SelectSpawn)]->transform().position());
    }
}

void GameLoad::ShowDifficulty() {
    for (const Difficulty& d : kDifficulties) {
        if (d.mode != VariblesGlobal::GameMode) continue;
        const std::string name(d.icon);
        if (engine::GameObject* icon = Instantiate("UI/" + name, VariblesGlobal::_Canvas.Get())) icon->SetName(name);
        if (d.speedKick > 0.f) VariblesGlobal::SpeedKick = d.speedKick;
    }
}

void GameLoad::Update() {
    const float dt = time().deltaTime;
    VariblesGlobal::TimeGamePlay += dt;
    TimeAll += dt;
    if (chapter_.dogBarks) BarkIfDue();
    if (chapter_.sonGrandfatherRounds) SendSonGrandfatherIfDue();
    if (TimeAll > kCycleSeconds) {
        StateSoundDog = 0;
        StateSon = 0;
        ++StateADghost;
        TimeAll = 0.f;
    }
    if (VariblesGlobal::GameMode == 0) OfferGhostAdIfDue();
}

void GameLoad::BarkIfDue() {
    if (VariblesGlobal::DogSleep != 0) return;
    const bool first = TimeAll > 15.f && StateSoundDog == 0;
    const bool second = TimeAll > 38.f && StateSoundDog == 1;
    if (!first && !second) return;
    StateSoundDog = first ? 1 : 2;
    if (engine::GameObject* dog = Find("DogGrandPa"))
        Instantiate("sound/soundDogVoice", dog->transform().position(), engine::IdentityQuat());
}

void GameLoad::SendSonGrandfatherIfDue() {
    // Once a cycle, and only while he sits at his post: away, he is busy already.
    if (TimeAll <= kSonRoundAt || !GrandPaSon::CameraPosition || StateSon != 0) return;
    GrandPaSon::State2 = GrandPaSon::kGoToVending;
    StateSon = 1;
}

void GameLoad::OfferGhostAdIfDue() {
    // 1 after the first cycle, 4 after the third (the first offer counted one): 50 s and 150 s in.
    if (StateADghost != 1 && StateADghost != 4) return;
    ++StateADghost;
    if (engine::GameObject* offer = Instantiate("UI/PanelADghost", Find("Canvas"))) offer->SetName("PanelADghost");
}

void GameLoad::OnDestroy() { LockCursor(false); }

}  // namespace game
