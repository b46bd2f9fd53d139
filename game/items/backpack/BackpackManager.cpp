/*
 * Counts carried items by name and shows the counts in a HUD panel. Other code reaches the
 * backpack through the shared `instance`, which is set by _initialization and released on
 * destruction. The window keeps no copy: while open it rebuilds its text from the manager on every
 * update, so AddItem and RemoveItem need not notify it.
 */
#include "game/items/backpack/BackpackManager.h"

#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/items/HudButtons.h"

namespace game {

OLDHOUSE_REGISTER(BackpackManager)
OLDHOUSE_REGISTER(BackpackWindow)
OLDHOUSE_OPERATION(BackpackManager, _initialization)
OLDHOUSE_OPERATION(BackpackWindow, Toggle)

void BackpackManager::_initialization() {
    instance = this;
    items.clear();
}

bool BackpackManager::AddItem(const std::string& itemName, int quantity) {
    if (auto it = items.find(itemName); it != items.end()) {
        it->second += quantity;
        return true;
    }
    // Only a new name meets the limit. With four names in, a fifth is refused, while more of a
    // known name was already added above.
    if (itemName != kEnergy && static_cast<int>(items.size()) >= _MaxColsItemsInBackPack) return false;
    items.emplace(itemName, quantity);
    return true;
}

void BackpackManager::RemoveItem(std::string_view itemName, int quantity) {
    auto it = items.find(itemName);
    if (it == items.end()) return;
    it->second -= quantity;
    // Taking 5 from a count of 3 gives -2, and the entry goes, which keeps stored counts above 0.
    if (it->second <= 0) items.erase(it);
}

int BackpackManager::GetItemCount(std::string_view itemName) const {
    auto it = items.find(itemName);
    return it == items.end() ? 0 : it->second;
}

void BackpackManager::OnDestroy() {
    // Another backpack may have published itself since; its reference must survive this one's end.
    if (instance == this) instance.Reset();
}

// ---------------------------------------------------------------- the window

void BackpackWindow::Fields(engine::FieldBinder& f) { f("_Panel", _Panel)("_Text", _Text)("emptyText", emptyText); }

bool BackpackWindow::IsOpen() const {
    const engine::GameObject* panel = _Panel.Get();
    return panel && panel->activeSelf();
}

void BackpackWindow::Toggle() {
    if (engine::GameObject* panel = _Panel.Get()) panel->SetActive(!panel->activeSelf());
    // Fills a panel that was just opened without waiting for the next update.
    Refresh();
}

std::string BackpackWindow::Listing(const BackpackManager& backpack, const std::string& emptyText) {
    std::string lines;
    // The break precedes every line but the first, so none trails at the end.
    for (const auto& [name, count] : backpack.items)
        lines += (lines.empty() ? "" : "\n") + name + "  x" + std::to_string(count);
    return lines.empty() ? emptyText : lines;
}

// The window lives on the backpack button, so it answers only while the
// backpack is shown: a chapter without one has no B key.
void BackpackWindow::Update() {
    if (const engine::Input* keys = HotKeys(*this); keys && keys->GetKeyDown(engine::Key::B)) Toggle();
    Refresh();
}

void BackpackWindow::Refresh() {
    if (!IsOpen()) return;
    const BackpackManager* backpack = BackpackManager::instance.Get();
    if (engine::Text* text = _Text.Get()) text->text = backpack ? Listing(*backpack, emptyText) : emptyText;
}

}  // namespace game
