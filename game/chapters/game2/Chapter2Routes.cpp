/*
 * Defines three click items on top of ClickItem: the boat, the broken ladder and the hole in the
 * floor. Each passes its reach and tool to the base through a ClickRow and puts its effect in
 * TakeObject. The ladder and the hole also replace the press step, and both hide their finished
 * counterpart in Start so that TakeObject can reveal it. The boat instead records the ending in
 * shared globals and leaves the level.
 */
#include "game/chapters/game2/Chapter2Routes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/core/Time.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/escape/Leave.h"

namespace game {

namespace {
const escape::Exit kByBoat{.level = 2, .scene = "final2", .completeSound = true};
// Each name is used for both the declaration in Lookups and the search in Start, so the two cannot
// drift apart.
constexpr const char* kLongLadder = "ladderLong811u82";
constexpr const char* kLaidBoard = "set_wood";
}  // namespace

// ---------------------------------------------------------------- the boat

canoe::canoe()
    : ClickItem(ClickRow{.reach = 4.f, .tool = "canoePaddle",
                         .noTool = {Show::IfNoPopup, &VariblesGlobalText::Text46}}) {}

void canoe::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    escape::DeclarePumpkinsMissing(l);
    escape::DeclareLeave(l, kByBoat);
}

void canoe::TakeObject() {
    // Checked before anything is written, so a refused departure leaves the achievement and the
    // ending untouched.
    if (escape::PumpkinHuntUnfinished()) return escape::SayPumpkinsMissing(*this);
    VariblesGlobal::Achievement3 = 1;
    // Zero marks the boat; the bridge exit writes 1 to the same global. It is set before Leave so
    // that the value is in place when the departure begins.
    VariblesGlobal::game2_Final = 0;
    escape::Leave(*this, kByBoat);
}

void canoe::SoundComplete() { item::PlaySound(*this, "Sound/SoundComplete"); }

OLDHOUSE_CLICK_ITEM(canoe)
OLDHOUSE_OPERATION(canoe, SoundComplete)

// ---------------------------------------------------------------- the broken ladder

ladderBroken::ladderBroken() : ClickItem(ClickRow{.reach = 5.f}) {}

void ladderBroken::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("ladderLong", ladderLong);
}

void ladderBroken::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object(kLongLadder).Sound("Sound/SoundComplete");
    DeclareInfobox(l, PopupParent::CanvasByName, /*onlyIfNone=*/true);
}

void ladderBroken::Start() {
    ClickItem::Start();
    // The reference is taken before the ladder is hidden and kept, so TakeObject needs no second
    // search.
    ladderLong = Find(kLongLadder);
    if (engine::GameObject* long_ = ladderLong.Get()) long_->SetActive(false);
}

// Both the press and the release ask this, so putting the hammer away between them blocks the
// repair. One nail is enough; zero is not.
bool ladderBroken::ToolsHeld() { return item::Holding("Molotok") && VariblesGlobal::game2_Gvozdi > 0; }

// Out of reach, the press ends silently; in reach without the tools, it ends with the hint.
// Returning false is left for the one case where both reach and tools are right.
bool ladderBroken::PressHandled() {
    if (!click::PlayerWithin(*this, Player, click_.reach)) return true;
    if (ToolsHeld()) return false;
    ShowInfoboxIfNone(*this, VariblesGlobalText::Text44);
    return true;
}

void ladderBroken::TakeObject() {
    item::PlaySound(*this, "Sound/SoundComplete");
    if (engine::GameObject* long_ = ladderLong.Get()) long_->SetActive(true);
    // Removal comes last because the sound is played through this object and the long ladder is
    // reached through its field.
    DeactivateAndDestroy(&gameObject());
}

OLDHOUSE_CLICK_ITEM(ladderBroken)

// ---------------------------------------------------------------- the hole in the floor

ActionWood::ActionWood() : ClickItem(ClickRow{.reach = 4.f, .described = false, .tool = "Wood"}) {}

void ActionWood::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("set_wood", set_wood);
}

void ActionWood::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object(kLaidBoard);
}

void ActionWood::Start() {
    ClickItem::Start();
    set_wood = Find(kLaidBoard);
    if (engine::GameObject* board = set_wood.Get()) board->SetActive(false);
}

bool ActionWood::PressHandled() {
    // Without the board in hand, clickTime keeps its earlier value, so such a press is not noted.
    if (ToolHeld()) clickTime = static_cast<float>(time().time);
    return true;
}

void ActionWood::TakeObject() {
    // The hand controller takes the board out of the hand once "set_wood" shows.
    VariblesGlobal::SelectObject.clear();
    // Just the mesh is switched off, which hides the gap while the object itself stays active.
    if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (engine::GameObject* board = set_wood.Get()) board->SetActive(true);
}

OLDHOUSE_CLICK_ITEM(ActionWood)

}  // namespace game
