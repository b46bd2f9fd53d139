#include "game/core/Install.h"

#include "engine/core/World.h"
#include "engine/data/Records.h"
#include "engine/input/Input.h"
#include "engine/platform/StandIn.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VariblesGlobal.h"
#include "game/frontend/PlayerSettings.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

namespace {

engine::platform::StandInTexts StandInTexts() {
    VariblesGlobalTextConst::_Initialization();
    const auto own = [](std::string_view key) { return VariblesGlobalTextOwn::Get(key); };
    return {.advertisement = own("Advertisement"),
            .consentTitle = own("ConsentTitle"),
            .consentMessage = own("ConsentMessage"),
            .consent = own("Consent"),
            .doNotConsent = own("DoNotConsent"),
            .close = VariblesGlobalTextConst::_T[18]};
}

}  // namespace

void Install(engine::World& world) {
    // Dumps and state hashes of a run include the whole shared record.
    engine::RegisterRecord("VariblesGlobal", &VariblesGlobal::Fields);

    // The look stick's drags reach the movement script through the shared state:
    // set on each drag of its handle, cleared when a finger goes down on it and
    // when it lifts. The movement script reads and clears Moved itself.
    if (auto* input = world.system<engine::Input>())
        input->onLookStickMoved = [](bool moved) { VariblesGlobal::Moved = moved; };

    // Menus read from the right in a right-to-left language; the layout asks
    // each time, so a language switch mirrors the next screen at once.
    if (auto* ui = world.system<engine::UiSystem>()) ui->rightToLeft = [] { return TextLanguageIsRightToLeft(); };

    // The stand-in ad card, banner and consent form speak the player's language.
    engine::platform::SetStandInTexts(StandInTexts);

    // The player's desktop settings: volumes, brightness, keys, captions.
    playersettings::ApplyToWorld(world);
}

}  // namespace game
