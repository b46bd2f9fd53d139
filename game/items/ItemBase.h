#pragma once
// What every pickable item and tool-worked fixture shares: the player body it
// measures its reach from, the press-and-release rule, the tool a press may
// need, and the few steps their actions are built from (a message, a sound, a
// body that falls, a timed removal).
//
// Most of them are ClickObjects (scene bindings may call _ClickAction); a few
// are plain behaviours. ReachClickable is written once for both bases.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/items/ClickObjects.h"
#include "game/items/ClickRule.h"
#include "game/items/Infobox.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Rigidbody;
}

namespace game {

// When the release acts: within the 0.3 s window of the accepted press, or
// whenever the player is still within reach.
enum class Release : uint8_t { Rule, AnyTime };

// Whether a message goes up: never, always, or only while no popup is shown.
enum class Show : uint8_t { Never, Always, IfNoPopup };

struct Message {
    Show when = Show::Never;
    // A text-table field, read when the message goes up: the language may change.
    const std::string* text = nullptr;
    PopupParent parent = PopupParent::CanvasByName;
};

struct ClickRow {
    float reach = 3.f;
    Release release = Release::Rule;
    bool described = true;            // adds the unlabelled ObjectDesk the crosshair marks
    const char* tool = nullptr;       // when set, a press needs this held...
    const char* otherTool = nullptr;  // ...or this one
    Message noTool{};                 // what a press without the tool says instead
};

template <class Base>
class ReachClickable : public Base {
public:
    engine::ObjectRef Player;
    // Game time of the last accepted press. It starts further back than the
    // release window, so no release counts before a press was accepted.
    float clickTime = click::kNeverPressed;

    void Fields(engine::FieldBinder& f) override { f("Player", Player)("clickTime", clickTime); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    // The one action, run by a release that counts.
    virtual void TakeObject() = 0;

protected:
    explicit ReachClickable(const ClickRow& row) : click_(row) {}
    // True when the press was answered some other way and must not be recorded.
    virtual bool PressHandled() { return false; }
    // True when this release must do nothing (the drop-button guard).
    virtual bool ReleaseBlocked() { return false; }
    bool ToolHeld() const;
    engine::Vec3 PlayerForward() const;

    const ClickRow click_;
};

extern template class ReachClickable<ClickObjects>;
extern template class ReachClickable<engine::Behaviour>;

// A clickable item: a scene binding's _ClickAction presses and releases at once.
class ClickItem : public ReachClickable<ClickObjects> {
public:
    void _ClickAction() override {
        OnPointerDown();
        OnPointerUp();
    }

protected:
    using ReachClickable::ReachClickable;
};

// The same rule on a plain behaviour, for the few items that are not ClickObjects.
using PlainClickItem = ReachClickable<engine::Behaviour>;

namespace item {

bool Holding(std::string_view selectName);
// Shows the message as its row says; true when a popup went up.
bool Say(const engine::Behaviour& self, const Message& message);
// What saying it looks up.
void DeclareSay(engine::LookupBinder& l, const Message& message);
// Sound templates play where they are created: at the item.
void PlaySound(const engine::Behaviour& self, std::string_view path);
engine::Rigidbody& GiveBody(engine::GameObject& object);
// Gives the object a body, pushes it and lets a Destroy timer take it away.
void KnockLoose(engine::GameObject& object, const engine::Vec3& force, float vanishAfter);
// Hides the object now and destroys it delay seconds later.
void HideThenDestroy(const engine::Behaviour& self, engine::GameObject& object, float delay);
// Writes the count into the HUD label of that name, when there is one.
void ShowCount(const engine::Behaviour& self, std::string_view label, int count);
// Creates the HUD button template under "Canvas" unless an object of that name exists.
void EnsureHudButton(const engine::Behaviour& self, std::string_view templatePath, const std::string& name);

}  // namespace item
}  // namespace game
