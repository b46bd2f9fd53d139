/*
 * Decides when a press and release on a world object count as using it, and supplies helpers the
 * items share. A press goes through PressHandled, then reach, then tool, before AcceptPress
 * receives clickTime; the release checks again and ends in TakeObject. Start has to run first,
 * since it finds the Player that the reach tests measure against.
 */
#include "game/items/ItemBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/text/TextMesh.h"
#include "game/core/ObjectDesk.h"
#include "game/core/TimedBehaviours.h"
#include "game/core/VariblesGlobal.h"
#include "game/items/ClickRule.h"

#include <string>

namespace game {

template <class Base>
void ReachClickable<Base>::Start() {
    Player = click::FindPlayer(*this);
    if (click_.described) ObjectDesk::AddUnlabelled(this->gameObject());
}

template <class Base>
void ReachClickable<Base>::Lookups(engine::LookupBinder& l) const {
    l.Object("FPSController");
    item::DeclareSay(l, click_.noTool);
}

template <class Base>
void ReachClickable<Base>::OnPointerDown() {
    // Runs before the reach and tool tests, so an override must check the distance itself, as meat
    // does.
    if (PressHandled()) return;
    if (!click::PlayerWithin(*this, Player, click_.reach)) return;
    if (!ToolHeld()) {
        item::Say(*this, click_.noTool);
        return;
    }
    click::AcceptPress(*this, Player, click_.reach, clickTime);
}

template <class Base>
void ReachClickable<Base>::OnPointerUp() {
    if (ReleaseBlocked()) return;
    // With Release::AnyTime only the reach at release matters and clickTime is not consulted.
    const bool counts = click_.release == Release::AnyTime ? click::PlayerWithin(*this, Player, click_.reach)
                                                          : click::ReleaseCounts(*this, Player, click_.reach, clickTime);
    // The tool is asked for again: it may have been dropped between press and release.
    if (counts && ToolHeld()) TakeObject();
}

template <class Base>
bool ReachClickable<Base>::ToolHeld() const {
    // Without a main tool the item needs none, and otherTool is not looked at.
    if (!click_.tool) return true;
    return item::Holding(click_.tool) || (click_.otherTool && item::Holding(click_.otherTool));
}

template <class Base>
engine::Vec3 ReachClickable<Base>::PlayerForward() const {
    const engine::GameObject* body = Player.Get();
    // A missing player gives the zero vector, which has no direction and must not be normalised.
    return body ? body->transform().forward() : engine::Vec3(0.f);
}

template class ReachClickable<ClickObjects>;
template class ReachClickable<engine::Behaviour>;

namespace item {

bool Holding(std::string_view selectName) { return VariblesGlobal::SelectObject == selectName; }

bool Say(const engine::Behaviour& self, const Message& message) {
    // False means nothing was shown; Pistol relies on this to keep its message for later.
    if (message.when == Show::Never || !message.text) return false;
    if (message.when == Show::IfNoPopup) return ShowInfoboxIfNone(self, *message.text, message.parent);
    ShowInfobox(self, *message.text, message.parent);
    return true;
}

void DeclareSay(engine::LookupBinder& l, const Message& message) {
    // Mirrors the conditions in Say; change both together, or the declared lookups no longer match
    // those made.
    if (message.when != Show::Never && message.text) DeclareInfobox(l, message.parent, message.when == Show::IfNoPopup);
}

void PlaySound(const engine::Behaviour& self, std::string_view path) {
    self.Instantiate(path, self.gameObject().transform().position(), engine::IdentityQuat());
}

engine::Rigidbody& GiveBody(engine::GameObject& object) {
    // An existing body is reused, so its settings survive.
    if (auto* body = object.GetComponent<engine::Rigidbody>()) return *body;
    return *object.AddComponent<engine::Rigidbody>();
}

void KnockLoose(engine::GameObject& object, const engine::Vec3& force, float vanishAfter) {
    GiveBody(object).AddForce(force);
    object.AddComponent<game::Destroy>()->DestroyTimer = vanishAfter;
}

void HideThenDestroy(const engine::Behaviour& self, engine::GameObject& object, float delay) {
    self.Destroy(&object, delay);
    object.SetActive(false);
}

void ShowCount(const engine::Behaviour& self, std::string_view label, int count) {
    engine::GameObject* object = self.Find(label);
    if (!object) return;
    // The counters are screen labels on the HUD; a world text serves as well.
    if (auto* text = object->GetComponent<engine::Text>()) text->SetText(std::to_string(count));
    else if (auto* mesh = object->GetComponent<engine::TextMesh>()) mesh->SetText(std::to_string(count));
}

void EnsureHudButton(const engine::Behaviour& self, std::string_view templatePath, const std::string& name) {
    // The name is both the test and the label given below, so repeated calls leave a single
    // button.
    if (self.Find(name)) return;
    if (engine::GameObject* button = self.Instantiate(templatePath, self.Find("Canvas"))) button->SetName(name);
}

}  // namespace item
}  // namespace game
