/*
 * Opens a window with a note's text on a click, keeps the game paused while that window lives, and
 * pops up a text once from a trigger volume. A press stores its time in clickTime, and the release
 * opens the window only if the click rule accepts it. The static `instance` links the two sides:
 * the window sets it in Awake, notes test it before opening another, and OnDestroy clears it and
 * ends the pause.
 */
#include "game/items/LoreNotes.h"

#include "engine/core/Operations.h"
#include "engine/core/Primitives.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectDesk.h"
#include "game/core/PrefabManager.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ClickRule.h"
#include "game/player/FirstPersonController.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

OLDHOUSE_REGISTER(LoreNote)
OLDHOUSE_REGISTER(LoreNoteWindow)
OLDHOUSE_REGISTER(TriggerNotes)
OLDHOUSE_OPERATION(LoreNote, _ClickAction)
OLDHOUSE_OPERATION(LoreNoteWindow, _Close)

const std::string& LoreText(int index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    const auto& table = VariblesGlobalText::_T;
    // With 10 entries, index 9 gives the last text, while 10 and -1 both give the empty string.
    return index >= 0 && static_cast<size_t>(index) < table.size() ? table[static_cast<size_t>(index)] : kNone;
}

// ---------------------------------------------------------------- the note

engine::GameObject* LoreNote::FindMover() const {
    // Where no movement controller exists (bare scenes), the body goes by its name.
    auto* mover = FindObjectOfType<FirstPersonController>();
    return mover ? &mover->gameObject() : click::FindPlayer(*this);
}

void LoreNote::Lookups(engine::LookupBinder& l) const {
    l.Template(kWindow);
    // Only where no movement controller exists does the body go by its name.
    l.Optional().Object("FPSController");
}

void LoreNote::Start() {
    ObjectDesk::AddUnlabelled(gameObject());
    Player = FindMover();
}

void LoreNote::OnPointerDown() {
    // Tries again when Start found no body, for example because the player was created later.
    if (!Player) Player = FindMover();
    click::AcceptPress(*this, Player, kReach, clickTime);
}

void LoreNote::OnPointerUp() {
    if (click::ReleaseCounts(*this, Player, kReach, clickTime)) _ClickAction();
}

void LoreNote::_ClickAction() {
    // Inside this class the plain name LoreNoteWindow means the member, so the type needs
    // `game::`.
    if (game::LoreNoteWindow::instance) return;
    PrefabManager* registry = PrefabManager::instance.Get();
    const engine::Prefab* prefab = registry ? registry->GetPrefab(kWindow) : nullptr;
    if (!prefab) return;
    engine::GameObject* window = world().Instantiate(*prefab);
    auto* note = window ? window->GetComponentInChildren<game::LoreNoteWindow>(true) : nullptr;
    if (!note) return;
    LoreNoteWindow = note;
    if (engine::Text* text = note->_Text.Get()) text->text = LoreText(IdTranslate);
}

// ---------------------------------------------------------------- the window

void LoreNoteWindow::Fields(engine::FieldBinder& f) { f("_Text", _Text); }

// Published as soon as it exists, so a second click in the same frame finds it.
void LoreNoteWindow::Awake() {
    instance = this;
    HoldPause();
}

// Repeated each frame, so other code that ends the pause or locks the cursor is overruled while
// the window is open.
void LoreNoteWindow::Update() { HoldPause(); }

void LoreNoteWindow::HoldPause() {
    if (auto* input = world().system<engine::Input>()) {
        input->SetCursorLocked(false);
        input->SetCursorVisible(true);
    }
    VariblesGlobal::_GamePause = true;
}

// The pause is not lifted here but in OnDestroy, so it ends however the window is removed.
void LoreNoteWindow::_Close() {
    DeactivateAndDestroy(&gameObject());
    if (VariblesGlobal::_Device != "mobile")
        if (auto* input = world().system<engine::Input>()) {
            input->SetCursorLocked(true);
            input->SetCursorVisible(false);
        }
    Instantiate(kClickSound, transform().position(), engine::IdentityQuat());
}

void LoreNoteWindow::OnDestroy() {
    // Leaves the reference alone if another window has taken it over.
    if (instance == this) instance.Reset();
    VariblesGlobal::_GamePause = false;
}

// ---------------------------------------------------------------- the trigger

void TriggerNotes::OnTriggerEnter(engine::Collider& other) {
    // _State is a bound field, so scene data that sets it to a nonzero value keeps the trigger
    // silent from the start.
    if (_State != 0 || !other.gameObject().CompareTag("Player")) return;
    _State = 1;
    // Written before the popup is created, so the text is already in place when it appears.
    VariblesGlobal::infoboxText = LoreText(_IdText);
    Instantiate(kPopup);
}

}  // namespace game
