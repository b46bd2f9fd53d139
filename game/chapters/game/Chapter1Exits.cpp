/*
 * Decides when the player may leave by the car or by the front door, and records which way was
 * taken before loading the "final" scene. Progress is kept in VariblesGlobal: the car raises its
 * own counters as parts are fitted, and the door reads a padlock count. Both exits check the
 * pumpkin hunt and finish through escape::Leave.
 */
#include "game/chapters/game/Chapter1Exits.h"

#include "engine/core/GameObject.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ItemRegistration.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/escape/Leave.h"

namespace game {

namespace {
constexpr const char* kLeftWheel = "NormalCar1_FrontLeftWheel";
constexpr const char* kRightWheel = "NormalCar1_FrontRightWheel";
constexpr int kPadlocks = 4;

const escape::Exit kByCar{.level = 1, .scene = "final", .completeSound = true};
// Built at each call, because the overlay's place depends on the game mode at that moment.
escape::Exit ThroughTheDoor() {
    // During the hunt the overlay goes under the HUD found by name.
    return {.level = 1, .scene = "final",
            .overlayUnder = VariblesGlobal::GameModeHelloween != 0 ? PopupParent::CanvasByName
                                                                   : PopupParent::PublishedCanvas};
}
}  // namespace

// ---------------------------------------------------------------- the car

ActionCar::ActionCar() : ClickItem(ClickRow{.reach = 5.f}) {}

void ActionCar::Fields(engine::FieldBinder& f) {
    ClickItem::Fields(f);
    f("NormalCar1_FrontLeftWheel", NormalCar1_FrontLeftWheel)("NormalCar1_FrontRightWheel", NormalCar1_FrontRightWheel);
}

void ActionCar::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    l.Object(kLeftWheel).Object(kRightWheel);
    DeclareInfobox(l);
    escape::DeclarePumpkinsMissing(l);
    escape::DeclareLeave(l, kByCar);
}

void ActionCar::Start() {
    // Both wheels have to be active here, since the lookup passes over hidden objects. The handles
    // are the way Fit shows them again.
    ClickItem::Start();
    // Found while still shown, then hidden: a fitted wheel is one that shows.
    NormalCar1_FrontLeftWheel = Find(kLeftWheel);
    NormalCar1_FrontRightWheel = Find(kRightWheel);
    for (engine::ObjectRef* wheel : {&NormalCar1_FrontLeftWheel, &NormalCar1_FrontRightWheel})
        if (engine::GameObject* w = wheel->Get()) w->SetActive(false);
    // These counters are global and could still hold values from an earlier play, so the car
    // starts each time with nothing fitted.
    VariblesGlobal::carKoleso = 0;
    VariblesGlobal::carBenzin = 0;
}

bool ActionCar::Fit(std::string_view wheel, engine::ObjectRef& fitted) {
    if (!item::Holding(wheel)) return false;
    if (engine::GameObject* w = fitted.Get()) w->SetActive(true);
    // The count goes up even when the wheel's object was not found, so a missing model does not
    // block the exit. Clearing SelectObject then uses up the held wheel.
    ++VariblesGlobal::carKoleso;
    VariblesGlobal::SelectObject.clear();
    return true;
}

void ActionCar::TakeObject() {
    // The second wheel is asked for after the first: a click fits one, and the
    // next missing thing is said in the same click.
    Fit("wheel1", NormalCar1_FrontLeftWheel);
    Fit("wheel2", NormalCar1_FrontRightWheel);
    if (item::Holding("jerrycan")) {
        ++VariblesGlobal::carBenzin;
        VariblesGlobal::SelectObject.clear();
    }

    // The checks run in a fixed order and the first that fails ends the click. With one wheel
    // fitted and "wheel2" in hand, the count becomes 2 and the click goes on to report the missing
    // petrol.
    if (VariblesGlobal::carKoleso <= 1) return (void)ShowInfobox(*this, VariblesGlobalText::Text5);
    if (VariblesGlobal::carBenzin == 0) return (void)ShowInfobox(*this, VariblesGlobalText::Text6);
    if (escape::PumpkinHuntUnfinished()) return escape::SayPumpkinsMissing(*this);
    // The key is asked for last, so holding it early brings up the message for whichever earlier
    // condition is still unmet.
    if (!item::Holding("keycar")) return (void)ShowInfobox(*this, VariblesGlobalText::Text7);

    // Set before leaving, because the next scene reads it: 0 makes the walking ending remove
    // itself.
    VariblesGlobal::game1_Final = 0;
    VariblesGlobal::Achievement1 = 1;
    escape::Leave(*this, kByCar);
}

void ActionCar::SoundComplete() { item::PlaySound(*this, "Sound/SoundComplete"); }

OLDHOUSE_CLICK_ITEM(ActionCar)
OLDHOUSE_OPERATION(ActionCar, SoundComplete)

// ---------------------------------------------------------------- the front door

doorExit2Final::doorExit2Final() : ClickItem(ClickRow{.reach = 4.f, .described = false}) {}

void doorExit2Final::Lookups(engine::LookupBinder& l) const {
    ClickItem::Lookups(l);
    escape::DeclarePumpkinsMissing(l);
    // Which of the two overlay places is used is known only when the door is clicked, so both are
    // declared.
    escape::DeclareLeave(l, {.scene = "final", .overlayUnder = PopupParent::CanvasByName});
    escape::DeclareLeave(l, {.scene = "final", .overlayUnder = PopupParent::PublishedCanvas});
}

void doorExit2Final::OpenClose() {
    // The hunt comes before the padlocks, so its message appears even while some are still on the
    // door.
    if (escape::PumpkinHuntUnfinished()) return escape::SayPumpkinsMissing(*this);
    // All four must be gone: at 3 the click ends here without a message.
    if (VariblesGlobal::BlueZamok < kPadlocks) return;
    // The value 1 is what Game1Finish2 needs at its start to play the walk.
    VariblesGlobal::game1_Final = 1;
    VariblesGlobal::Achievement6 = 1;
    escape::Leave(*this, ThroughTheDoor());
}

OLDHOUSE_CLICK_ITEM(doorExit2Final)
OLDHOUSE_OPERATION(doorExit2Final, OpenClose)

}  // namespace game
