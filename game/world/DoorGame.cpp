#include "game/world/DoorGame.h"

#include "engine/core/TypeRegistration.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/Infobox.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(DoorGame1)
OLDHOUSE_REGISTER(DoorGame2)

void CableDoor::Start() {
    SwingDoor::Start();
    CableCut() = 0;
    if (Open) Turn(true);
}

void CableDoor::Press() {
    // The rattle comes at any distance: the door is dead until the cable is cut.
    if (CableCut() != 1) {
        ExplainLocked();
        door::PlayAt(*this, "Sound/doorClose");
        return;
    }
    if (AcceptPress()) Lock = false;
}

void CableDoor::OnTriggerEnter(engine::Collider& other) {
    if (door::IsBot(other)) BotArrives();
}

void CableDoor::OnCollisionEnter(const engine::Collision& collision) {
    if (door::IsBot(collision)) BotArrives();
}

void CableDoor::BotArrives() {
    if (!Open) OpenClose();
}

int& DoorGame1::CableCut() const { return VariblesGlobal::game1_OpenDoor; }

int& DoorGame2::CableCut() const { return VariblesGlobal::game2_OpenDoor; }

// Every try shows the hint anew, even over one still on screen.
void DoorGame2::ExplainLocked() { ShowInfobox(*this, VariblesGlobalText::Text50); }

void CableDoor::Lookups(engine::LookupBinder& l) const {
    SwingDoor::Lookups(l);
    l.Sound("Sound/doorClose");
}

void DoorGame2::Lookups(engine::LookupBinder& l) const {
    CableDoor::Lookups(l);
    DeclareInfobox(l);
}

}  // namespace game
