#include "game/items/Popups.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"

namespace game {

OLDHOUSE_REGISTER(infoboxText)
OLDHOUSE_REGISTER(infoboxTextV2)

void TimedPopup::Fields(engine::FieldBinder& f) { f("_Text", _Text)("TimeLeft", TimeLeft); }

// The text is taken once: a later message does not rewrite a popup already up.
void TimedPopup::Start() {
    if (engine::Text* text = _Text.Get()) text->text = VariblesGlobal::infoboxText;
}

void TimedPopup::Update() {
    TimeLeft -= time().deltaTime;
    // Deactivating stops the updates, so this runs once.
    if (TimeLeft <= 0.f) DeactivateAndDestroy(&gameObject());
}

void infoboxTextV2::Start() {
    if (engine::GameObject* canvas = VariblesGlobal::_Canvas.Get())
        transform().SetParent(&canvas->transform(), false);
    TimedPopup::Start();
}

}  // namespace game
