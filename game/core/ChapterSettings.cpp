/*
 * Carries a chapter's start values from scene data to the code that applies them. Fields binds the
 * values to their keys; Validate and Lookups then work on what was bound, the first turning down
 * values that cannot be acted on, the second declaring the scene objects and sounds those values
 * call for. Of hands out a copy, so a reader such as the game loader keeps a set of its own.
 */
#include "game/core/ChapterSettings.h"

#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"

namespace game {

OLDHOUSE_REGISTER(ChapterSettings)

namespace {
// The loader acts on the first two and does nothing for the third. A new fate has to be added
// here, in Validate's message and in the loader.
constexpr const char* kIntroBlockerFates[] = {"shownForASecond", "removedAtOnce", "kept"};
}

void ChapterSettings::Fields(engine::FieldBinder& f) {
    f("farClipPlane", values.farClipPlane)("introBlocker", values.introBlocker)(
        "playerHiddenAtStart", values.playerHiddenAtStart)("removedIfGame1Final", values.removedIfGame1Final)(
        "meatObject", values.meatObject)("cellDoorPairs", values.cellDoorPairs)("dogBarks", values.dogBarks)(
        "sonGrandfatherRounds", values.sonGrandfatherRounds)(
        "cameraTaggedPlayer", values.cameraTaggedPlayer)("boxNoiseTo", values.boxNoiseTo)(
        "boxesHoldEnergyCans", values.boxesHoldEnergyCans)("dogRestartScene", values.dogRestartScene)(
        "dogGuardsDarkDoor", values.dogGuardsDarkDoor);
}

// Stops at the first problem, so a second bad field shows up only once the first is corrected. An
// empty result means that the checks passed.
std::optional<std::string> ChapterSettings::Validate() const {
    bool knownFate = false;
    for (const char* fate : kIntroBlockerFates) knownFate |= values.introBlocker == fate;
    if (!knownFate)
        return "field \"introBlocker\": expected \"shownForASecond\", \"removedAtOnce\" or \"kept\", got \"" +
               values.introBlocker + "\"";
    if (values.farClipPlane < 0.f) return "field \"farClipPlane\": expected 0 (the camera's own) or a distance above 0";
    // The loader takes names 2n and 2n + 1 as pair n, so with an odd count the last name could
    // never be drawn: 5 names give 5 / 2 = 2 pairs.
    if (values.cellDoorPairs.size() % 2 != 0)
        return "field \"cellDoorPairs\": expected door names two by two, got " +
               std::to_string(values.cellDoorPairs.size()) + " names";
    if (values.boxNoiseTo != "grandmother" && values.boxNoiseTo != "sonGrandfather")
        return "field \"boxNoiseTo\": expected \"grandmother\" or \"sonGrandfather\", got \"" + values.boxNoiseTo + "\"";
    return std::nullopt;
}

void ChapterSettings::Lookups(engine::LookupBinder& l) const {
    // Optional, because the loader copes with a scene that has no such panel; for "kept" it does
    // not look for one.
    if (values.introBlocker != "kept") l.Optional().Object("PanelBlock");
    for (const std::string& name : values.removedIfGame1Final) l.Object(name);
    if (!values.meatObject.empty()) l.Object(values.meatObject);
    for (const std::string& door : values.cellDoorPairs) l.Object(door);
    if (values.dogBarks) l.Object("DogGrandPa").Sound("sound/soundDogVoice");
    if (values.sonGrandfatherRounds) l.Object("GrandPaSon");
    // Both dog settings depend on whether this door is still locked, so either one calls for it.
    if (!values.dogRestartScene.empty() || values.dogGuardsDarkDoor) l.Object("doorKeyDark");
}

ChapterValues ChapterSettings::Of(const engine::World& world) {
    const ChapterSettings* settings = world.FindObjectOfType<ChapterSettings>();
    return settings ? settings->values : ChapterValues{};
}

}  // namespace game
