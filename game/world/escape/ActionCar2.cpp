/*
 * Lets the player leave by this car if "keycar2" is held, and otherwise says what is missing.
 */
#include "game/world/escape/ActionCar2.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/Operations.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/escape/Leave.h"

namespace game {

namespace {
// Used by both Lookups and TakeObject, so the names declared are the ones Leave goes on to use.
// The sound has to be asked for, since completeSound is false by default.
const escape::Exit kBySecondCar{.level = 1, .scene = "final", .completeSound = true};
}

ActionCar2::ActionCar2() : PlainClickItem(ClickRow{.reach = 5.f, .described = false}) {}

void ActionCar2::Lookups(engine::LookupBinder& l) const {
    PlainClickItem::Lookups(l);
    // Keep this in step with the ShowInfoboxIfNone call in TakeObject.
    DeclareInfobox(l, PopupParent::CanvasByName, /*onlyIfNone=*/true);
    escape::DeclareLeave(l, kBySecondCar);
}

void ActionCar2::TakeObject() {
    if (item::Holding("keycar2")) escape::Leave(*this, kBySecondCar);
    else ShowInfoboxIfNone(*this, VariblesGlobalText::Text7);
}

void ActionCar2::SoundComplete() { item::PlaySound(*this, "Sound/SoundComplete"); }

OLDHOUSE_REGISTER(ActionCar2)
OLDHOUSE_OPERATION(ActionCar2, TakeObject)
OLDHOUSE_OPERATION(ActionCar2, SoundComplete)

}  // namespace game
