#pragma once
// What one chapter scene sets for its start and its player, as data: a scene
// carries one ChapterSettings (the classic chapters put it on their kit). A
// scene without one gets the defaults, which are what a chapter that sets
// nothing does. game/chapters/README.md lists what each chapter sets.
#include "engine/core/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

struct ChapterValues {
    // The player camera's far clipping distance; 0 keeps the camera's own.
    float farClipPlane = 0.f;
    // What the bootstrap does with the HUD blocker "PanelBlock":
    // "shownForASecond" (shown, then gone a second later), "removedAtOnce" or "kept".
    std::string introBlocker = "shownForASecond";
    // The player starts hidden, until the chapter's intro lets them out.
    bool playerHiddenAtStart = false;
    // Removed at the start when game1_Final is 1 (chapter 1 was last left by the door).
    std::vector<std::string> removedIfGame1Final;
    // The object whose position goes into game2_meatCoor at the start; none when empty.
    std::string meatObject;
    // Objects taken two by two; one pair, drawn at random, is removed at the start.
    std::vector<std::string> cellDoorPairs;
    // The dog "DogGrandPa" barks at 15 s and 38 s of every 50-second cycle until it sleeps.
    bool dogBarks = false;
    // 49 s into every 50-second cycle the son-chapter grandfather, if he sits at
    // his post, is sent on his round to the vending machines.
    bool sonGrandfatherRounds = false;
    // The scene a dog bite starts over while the dark door "doorKeyDark" is
    // still locked; empty: a bite only puts the player back at the spawn point.
    std::string dogRestartScene;
    // The dog keeps to "DogPos0" and "DogPos1" while the dark door is locked,
    // and runs to the point of the way out whose tool the player holds (the
    // paddle: "DogPos2", the board: "DogPos3"); otherwise it roams all four.
    bool dogGuardsDarkDoor = false;
    // The player's camera is tagged "Player" too, for trigger volumes that look for the camera.
    bool cameraTaggedPlayer = false;
    // Who a noisy box broken with the axe calls: "grandmother" or "sonGrandfather".
    std::string boxNoiseTo = "grandmother";
    // The later boxes hold an energy can half the time, and make no noise.
    bool boxesHoldEnergyCans = false;
};

class ChapterSettings : public engine::Behaviour {
    OLDHOUSE_TYPE(ChapterSettings)
public:
    ChapterValues values;

    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;

    // The scene's settings, or the defaults when it has none.
    static ChapterValues Of(const engine::World& world);
};

}  // namespace game
