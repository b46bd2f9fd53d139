/*
 * Puts the game's static state back to its starting values, so that a new run in the same process
 * does not inherit from the last one. Statics outlive the scenes and objects that wrote them,
 * which is why they are listed here by hand. Shared records and text tables come first, then the
 * chapter and enemy statics, then ads and settings, and last the engine's own process-wide
 * switches. A new static that carries state between scenes needs a line here, or a place in one of
 * the Reset functions called from here.
 */
#include "game/core/ProcessState.h"

#include "engine/app/Application.h"
#include "engine/platform/Simulation.h"
#include "game/chapters/RainBowGame/Adults.h"
#include "game/ads/ADSTarnwick.h"
#include "game/ads/ADSadmob.h"
#include "game/ads/ConsertController.h"
#include "game/chapters/gameSquid/RedLight.h"
#include "game/chapters/newyear/Alarms.h"
#include "game/chapters/newyear/Fireworks.h"
#include "game/core/HalloweenGlobal.h"
#include "game/core/SetupGame.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/GrandPaSon.h"
#include "game/enemies/GrandPaSon2.h"
#include "game/enemies/DogGrandpa.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanMaNightmare.h"
#include "game/enemies/HumanPa.h"
#include "game/enemies/HumanPaNightmare.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/zones/CameraZones.h"
#include "game/frontend/PlayerSettings.h"
#include "game/player/badend/BadEndCast.h"
#include "game/player/death/CameraDead.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void ResetProcessState() {
    VariblesGlobal::ResetToInitial();
    HalloweenGlobal::Reset();

    // The text tables fill themselves again on their next use.
    for (auto* table : {&VariblesGlobalText::_T, &VariblesGlobalTextConst::_T}) table->fill({});
    // The keyed texts are emptied outright, while the two _T tables above keep their size and only
    // have their entries blanked, so indexing them stays valid.
    VariblesGlobalTextOwn::texts.clear();
    ClearTextTables();
    // The remembered languages are cleared along with the texts, so no table is left naming a
    // language whose texts are gone.
    VariblesGlobalText::SelectLanguage.clear();
    VariblesGlobalTextConst::SelectLanguage.clear();
    VariblesGlobalTextOwn::SelectLanguage.clear();

    // Walk targets that noises write into.
    HumanMa::PositionGo = HumanMa::PositionOld = engine::Vec3(0.f);
    HumanMa_V2::PositionGo = HumanMa_V2::PositionOld = engine::Vec3(0.f);
    HumanMa_V3::PositionGo = HumanMa_V3::PositionOld = engine::Vec3(0.f);
    HumanMaNightmare::PositionGo = HumanMaNightmare::PositionOld = engine::Vec3(0.f);
    DogGrandpa::PositionGo = DogGrandpa::PositionOld = engine::Vec3(0.f);
    GrandPaSon::State2 = 0;
    // Starts as true, unlike the zeroed state around it; the same holds for the other
    // CameraPosition flags below.
    GrandPaSon::CameraPosition = true;
    GrandPaSon::PositionGo = GrandPaSon::PositionOld = engine::Vec3(0.f);
    GrandPaSon2::_State2 = 0;
    GrandPaSon2::_PositionGo2 = engine::Vec3(0.f);
    // The grandfathers' commands, their posts and the keys he carries.
    HumanPa::PA_keycar_State = HumanPa::PA_keyRed_State = 0;
    HumanPa::CameraPosition = HumanPaNightmare::CameraPosition = true;
    HumanPa::State2 = HumanPaNightmare::State2 = 0;
    HumanPa::_PositionGo2 = HumanPaNightmare::_PositionGo2 = engine::Vec3(0.f);
    // The three posts are shared statics of the zone, not of the grandfathers, so they need their
    // own reset.
    Zone5::GApoint1 = Zone5::GApoint2 = Zone5::GApoint3 = engine::Vec3(0.f);
    // The Halloween skeletons' first target and their king's sleep.
    Skeleton::PositionGo = SkeletonKing::PositionGo = engine::Vec3(0.f);
    SkeletonKing::_GlobalState = 0;
    // The rainbow chapter's adults.
    RainBowGame_MA::PositionGo = RainBowGame_MA::PositionOld = engine::Vec3(0.f);
    RainBowGame_PA::CameraPosition = true;
    RainBowGame_PA::State2 = 0;
    RainBowGame_PA::_PositionGo2 = engine::Vec3(0.f);

    chapter1granny1granny::Action = 0;
    chapter1grandpa1grandpa::Action = 0;
    // The starting value is 1 here, not 0 as for the actions above.
    CameraDead::_TimeDead = 1;
    // The New Year's salute and alarms.
    StartFireworks::StateSalute = 0;
    NY_Signalizaciya1::_State = NY_Signalizaciya2::_State = 0;
    GS_Doll::_DollSee = false;
    GS_Doll::_DollSeeCols = 0;
    // Taken from the named constant, so a changed default needs no edit here.
    SetupGame::_LinkPolicy = std::string(SetupGame::kDefaultLinkPolicy);

    ConsertController::ResetStatics();
    playersettings::Reset();
    ADSadmob::InitAdmob = false;
    // Starts as true, so a run begins as if online, while the two flags around it start as false.
    ADSTarnwick::_StateInternet = true;
    ADSTarnwick::_LoadingDestroy = false;

    engine::platform::Simulation::Reset();
    // A run that ended while paused would otherwise leave the next one paused.
    engine::Application::SetPaused(false);
    // An empty optional takes the override away instead of setting another language; the
    // reachability line does the same.
    engine::Application::OverrideSystemLanguage(std::nullopt);
    engine::Application::OverrideReachability(std::nullopt);
}

}  // namespace game
