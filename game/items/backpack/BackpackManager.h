#pragma once
// The bot chapters' backpack, on the HUD's backpack button: a count per item
// name, at most four names, of which the energy drink never takes a place
// away. The HUD switches it on (CanvasFPSController::_ShowBackPackIco); until
// then `instance` is empty and items go straight into the hand.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

class BackpackManager : public engine::Behaviour {
    OLDHOUSE_TYPE(BackpackManager)
public:
    static inline engine::Ref<BackpackManager> instance;
    static constexpr int _MaxColsItemsInBackPack = 4;
    // The drink the player can always carry more of.
    static inline const std::string kEnergy = "Energy";

    std::map<std::string, int, std::less<>> items;  // only counts above 0

    // Publishes this backpack and empties it: switching it on again starts over.
    void _initialization();
    // False when the name is new and four names are already in (never for "Energy").
    bool AddItem(const std::string& itemName, int quantity);
    void RemoveItem(std::string_view itemName, int quantity);
    int GetItemCount(std::string_view itemName) const;

    void OnDestroy() override;
};

// What the player sees of the backpack: a small panel under the backpack
// button listing each name with its count, opened and closed by the button
// (key B on the desktop). It reads the backpack while open, so it is never
// out of date.
class BackpackWindow : public engine::Behaviour {
    OLDHOUSE_TYPE(BackpackWindow)
public:
    engine::ObjectRef _Panel;           // shown while open; closed in the scene
    engine::Ref<engine::Text> _Text;    // one line per item
    std::string emptyText = "Empty";

    void Fields(engine::FieldBinder& f) override;
    void Update() override;
    void Toggle();
    bool IsOpen() const;
    // The lines the panel shows: "Name x3", in name order.
    static std::string Listing(const BackpackManager& backpack, const std::string& emptyText);

private:
    void Refresh();
};

}  // namespace game
