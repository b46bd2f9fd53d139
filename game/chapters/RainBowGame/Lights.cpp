/*
 * Lays out the diodes, lets the player collect them and keeps the score that opens the way out.
 * After a delay the loader draws a random tagged spot for each diode and uses no spot twice. A
 * clicked diode reports its colour to the panel through the static instance, as the boys do with
 * their lights, by calling Count and then _UpdateState. Clicking the panel loads the final scene
 * once all three colours have reached rainbow::kDiodsPerColour, and shows a message before that.
 */
#include "game/chapters/RainBowGame/Lights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/SceneFlow.h"

#include <array>

namespace game {

OLDHOUSE_REGISTER(RainBowGame_LoadGame)
OLDHOUSE_REGISTER(RainBowGame_Diod)
OLDHOUSE_REGISTER(RainBowGame_PanelControll)

namespace {

constexpr const char* kSpotTag = "RedKey";
constexpr std::array<const char*, 3> kDiods{"RainBowGame/diod_yellow", "RainBowGame/diod_blue",
                                            "RainBowGame/diod_green"};
constexpr const char* kSparkle = "RainBowGame/SparkleAreaWhite";
constexpr const char* kPickSound = "RainBowGame/SoundBackPack";
constexpr const char* kNotComplete = "RainBowGame/infoboxRainbowFriends";
constexpr const char* kWinScene = "RainBowFinish";
constexpr float kSparkleAbove = 0.2f;

bool IsColour(std::string_view name) { return name == "yellow" || name == "blue" || name == "green"; }

engine::Routine AfterSeconds(float seconds, RainBowGame_LoadGame& loader) {
    co_await engine::WaitForSeconds(seconds);
    loader.PlaceAll();
}

}  // namespace

// ---------------------------------------------------------------- the layout

void RainBowGame_LoadGame::Lookups(engine::LookupBinder& l) const {
    l.Tag(kSpotTag);
    for (const char* diod : kDiods) l.Template(diod);
}

void RainBowGame_LoadGame::Start() { StartCoroutine(AfterSeconds(kDelay, *this)); }

// Makes the list afresh, then places the colours in the order of kDiods. If there are fewer spots
// than diodes, the green ones go short first.
void RainBowGame_LoadGame::PlaceAll() {
    _ListPoints.clear();
    for (engine::GameObject* spot : FindGameObjectsWithTag(kSpotTag)) _ListPoints.emplace_back(spot);
    for (const char* diod : kDiods)
        for (int i = 0; i < rainbow::kDiodsPerColour; ++i) _SetObject(diod);
}

void RainBowGame_LoadGame::_SetObject(std::string_view path) {
    // A spot removed from the level since the list was made is no spot.
    std::erase_if(_ListPoints, [](const engine::ObjectRef& spot) { return !spot.Get(); });
    // With no spots left the diode is left out, and the pick below never sees an empty range.
    if (_ListPoints.empty()) return;
    // The index has to stay below the size: with 5 spots left it may be 0 to 4.
    const size_t pick = static_cast<size_t>(random().Range(0, static_cast<int>(_ListPoints.size())));
    const engine::Vec3 at = _ListPoints[pick].Get()->transform().position() + engine::Vec3(0.f, kAboveSpot, 0.f);
    Instantiate(path, at, engine::EulerDegrees(0.f, 0.f, 90.f));
    // Removing the used spot keeps two diodes from landing in the same place.
    _ListPoints.erase(_ListPoints.begin() + static_cast<std::ptrdiff_t>(pick));
}

// ---------------------------------------------------------------- a diode

RainBowGame_Diod::RainBowGame_Diod() : ReachClickable(ClickRow{.reach = rainbow::kReach}) {}

void RainBowGame_Diod::Fields(engine::FieldBinder& f) {
    ReachClickable::Fields(f);
    f("_name", _name);
}

// A misspelt colour has to be caught here, because Count passes over unknown names without a word.
std::optional<std::string> RainBowGame_Diod::Validate() const {
    if (!IsColour(_name)) return "field \"_name\": expected \"yellow\", \"blue\" or \"green\", got \"" + _name + "\"";
    return std::nullopt;
}

void RainBowGame_Diod::Lookups(engine::LookupBinder& l) const {
    ReachClickable::Lookups(l);
    l.Template(kSparkle).Sound(kPickSound);
}

void RainBowGame_Diod::Start() {
    ReachClickable::Start();
    // Hard mode leaves the player to find them unaided.
    if (VariblesGlobal::GameMode != 2)
        if (engine::GameObject* sparkle = Instantiate(kSparkle, &gameObject()))
            sparkle->transform().SetLocalPosition(engine::Vec3(0.f, kSparkleAbove, 0.f));
}

void RainBowGame_Diod::_Click() {
    if (RainBowGame_PanelControll* panel = RainBowGame_PanelControll::instance.Get()) {
        panel->Count(_name);
        panel->_UpdateState();
    }
    // Created on its own and not under the diode, which is removed in the next line. The diode
    // goes even when there is no panel to count it.
    Instantiate(kPickSound);
    DeactivateAndDestroy(&gameObject());
}

// ---------------------------------------------------------------- the panel

RainBowGame_PanelControll::RainBowGame_PanelControll() : ReachClickable(ClickRow{.reach = rainbow::kReach}) {}

void RainBowGame_PanelControll::Fields(engine::FieldBinder& f) {
    ReachClickable::Fields(f);
    f("_diod_yellow", _diod_yellow)("_diod_blue", _diod_blue)("_diod_green", _diod_green);
    f("_Yellow", _Yellow)("_Blue", _Blue)("_Green", _Green);
}

void RainBowGame_PanelControll::Lookups(engine::LookupBinder& l) const {
    ReachClickable::Lookups(l);
    l.Template(kNotComplete);
}

// Registered before anything starts, so a diode collected in the first frames still counts.
void RainBowGame_PanelControll::Awake() { instance = this; }

void RainBowGame_PanelControll::Start() {
    ReachClickable::Start();
    instance = this;
    _diod_yellow = _diod_blue = _diod_green = 0;
    // With the counts at 0 this switches off every lamp in the lists, whatever state the scene
    // gave them.
    _UpdateState();
}

// Changes the number only; the lamps follow when the caller runs _UpdateState.
void RainBowGame_PanelControll::Count(std::string_view colour) {
    if (colour == "yellow") ++_diod_yellow;
    else if (colour == "blue") ++_diod_blue;
    else if (colour == "green") ++_diod_green;
}

void RainBowGame_PanelControll::_UpdateState() {
    // Lamps light up in list order. With 4 lamps and a count of 2, lamps 0 and 1 are on and 2 and
    // 3 off; a count above the list's size simply lights them all.
    const auto light = [](std::vector<engine::ObjectRef>& lamps, int lit) {
        for (size_t i = 0; i < lamps.size(); ++i)
            if (engine::GameObject* lamp = lamps[i].Get()) lamp->SetActive(static_cast<int>(i) < lit);
    };
    light(_Yellow, _diod_yellow);
    light(_Blue, _diod_blue);
    light(_Green, _diod_green);
}

// Uses "at least" because blue and green are counted from two sides, the player's clicks and the
// boys, and nothing caps the numbers.
bool RainBowGame_PanelControll::Complete() const {
    return _diod_yellow >= rainbow::kDiodsPerColour && _diod_blue >= rainbow::kDiodsPerColour &&
           _diod_green >= rainbow::kDiodsPerColour;
}

void RainBowGame_PanelControll::_Click() {
    if (Complete()) {
        flow::LoadSceneAfter(*this, kWinScene, 0.f);
        return;
    }
    if (engine::GameObject* message = Instantiate(kNotComplete, VariblesGlobal::_Canvas.Get()))
        message->SetName("infobox");
}

}  // namespace game
