/*
 * Decides whether a click on a world object counts. The functions keep no state: the clickable
 * owns the player reference and the press time, AcceptPress writes that time and ReleaseCounts
 * compares it with the current one. Reach is measured at both ends, so walking away between press
 * and release cancels the click.
 */
#include "game/items/ClickRule.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace game::click {

engine::GameObject* FindPlayer(const engine::Behaviour& self) { return self.Find("FPSController"); }

bool PlayerWithin(const engine::Behaviour& self, const engine::ObjectRef& player, float reach) {
    const engine::GameObject* body = player.Get();
    if (!body) return false;
    return glm::distance(body->transform().position(), self.gameObject().transform().position()) <= reach;
}

bool AcceptPress(const engine::Behaviour& self, const engine::ObjectRef& player, float reach, float& clickTime) {
    if (!PlayerWithin(self, player, reach)) return false;
    clickTime = static_cast<float>(self.time().time);
    return true;
}

bool ReleaseCounts(const engine::Behaviour& self, const engine::ObjectRef& player, float reach, float clickTime) {
    // Both limits are inclusive. A press at 10.0 s counts for a release at 10.2 s but not at 10.5
    // s.
    return static_cast<float>(self.time().time) - clickTime <= kReleaseWindow && PlayerWithin(self, player, reach);
}

bool PointerOnDropButton(const engine::Behaviour& self) {
    const engine::World& world = self.world();
    const auto* ui = world.system<engine::UiSystem>();
    const auto* input = world.system<engine::Input>();
    if (!ui || !input) return false;
    const engine::GameObject* selected = ui->selected();
    // The selection alone is not enough, since it can outlast the touch; the pointer must also be
    // over the UI.
    if (!selected || selected->name() != "IcoDropDown") return false;
    // On the phone the pointer is a finger: the mouse position never follows it.
    if (ui->IsPointerOverUi(input->mousePosition())) return true;
    for (int i = 0; i < input->touchCount(); ++i)
        if (ui->IsPointerOverUi(input->GetTouch(i).position)) return true;
    return false;
}

}  // namespace game::click
