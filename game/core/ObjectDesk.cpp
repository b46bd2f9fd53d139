#include "game/core/ObjectDesk.h"

#include "engine/core/TypeRegistration.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void ObjectDesk::Start() {
    // The few labelled objects name themselves by index into the text table, so
    // the label follows the language; everything else keeps its own Desk.
    switch (Index) {
        case 0: Desk = VariblesGlobalText::Text89 + " (Click)"; break;
        case 1: Desk = VariblesGlobalText::Text97 + " (Click)"; break;
        case 2: Desk = VariblesGlobalText::Text101 + " (Click)"; break;
        default: break;
    }
}

ObjectDesk& ObjectDesk::AddUnlabelled(engine::GameObject& object) {
    auto* desk = object.AddComponent<ObjectDesk>();
    desk->Desk.clear();
    desk->Index = 9999;
    return *desk;
}

OLDHOUSE_REGISTER(ObjectDesk)

}  // namespace game
