#pragma once
// Lore notes: a note lying in the world that opens a window with its text when
// clicked, the window itself (which pauses the game while it is open), and a
// trigger volume that shows one lore text the first time the player walks in.
// The texts are entries of VariblesGlobalText::_T.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ClickObjects.h"
#include "game/items/ClickRule.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class LoreNoteWindow;

// The lore text of an entry of _T; empty for an index outside the table.
const std::string& LoreText(int index);

class LoreNote : public ClickObjects {
    OLDHOUSE_TYPE(LoreNote)
public:
    static constexpr float kReach = 3.f;
    static constexpr const char* kWindow = "E/UI/LoreNoteWindow";  // through the template registry
    int IdTranslate = 0;
    engine::Ref<game::LoreNoteWindow> LoreNoteWindow;  // the window this note opened
    engine::ObjectRef Player;  // the player's body, where the movement controller is
    float clickTime = click::kNeverPressed;
    void Fields(engine::FieldBinder& f) override { f("IdTranslate", IdTranslate); }
    void Lookups(engine::LookupBinder& l) const override;

    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    // Opens the note's window, unless a window is open already.
    void _ClickAction() override;

private:
    // The body the movement controller drives: the reach is measured from it.
    engine::GameObject* FindMover() const;
};

// The open note window; at most one exists. The game stays paused and the
// cursor free for as long as it is open.
class LoreNoteWindow : public engine::Behaviour {
    OLDHOUSE_TYPE(LoreNoteWindow)
public:
    static inline engine::Ref<LoreNoteWindow> instance;
    engine::Ref<engine::Text> _Text;
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override { l.Sound(kClickSound); }
    static constexpr const char* kClickSound = "E/Sounds/UI/click";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The close button.
    void _Close();

private:
    void HoldPause();
};

// Shows lore text _IdText as a popup the first time the player enters the volume.
class TriggerNotes : public engine::Behaviour {
    OLDHOUSE_TYPE(TriggerNotes)
public:
    int _IdText = 0;
    int _State = 0;
    static constexpr const char* kPopup = "UI/infoboxTextV2";
    void Fields(engine::FieldBinder& f) override { f("_IdText", _IdText)("_State", _State); }
    void Lookups(engine::LookupBinder& l) const override { l.Template(kPopup); }
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
