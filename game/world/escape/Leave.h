#pragma once
// What every way out of a classic chapter does once the player has all it
// needs: the chapter reached is recorded, the loading overlay goes up, the
// finale scene loads. And the one condition every route but the second car
// shares: while the Halloween hunt is on, nobody leaves before 15 pumpkins.
#include "engine/core/Behaviour.h"
#include "game/items/Infobox.h"

#include <string>
#include <string_view>

namespace game::escape {

inline constexpr int kPumpkinsToLeave = 15;

// The Halloween hunt is on and fewer than 15 pumpkins are broken.
bool PumpkinHuntUnfinished();
// "You need to smash 15 pumpkins. Smashed pumpkins: 14", in the player's language.
std::string PumpkinsMissingText();
// Shown on every try; several may be up at once.
void SayPumpkinsMissing(const engine::Behaviour& self);
void DeclarePumpkinsMissing(engine::LookupBinder& l);

struct Exit {
    int level = 1;                 // the chapter reached: Level is raised to it, never lowered
    std::string_view scene;        // the finale to load
    bool completeSound = false;    // "Sound/SoundComplete" at the route
    PopupParent overlayUnder = PopupParent::PublishedCanvas;
};

// The route's own records (achievement, finale variant) are the caller's, set
// before this: the finale reads them when it starts.
void Leave(engine::Behaviour& self, const Exit& exit);
void DeclareLeave(engine::LookupBinder& l, const Exit& exit);

}  // namespace game::escape
