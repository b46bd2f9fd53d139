#pragma once
// The rainbow chapter's lights: eighteen coloured diodes laid out on random
// spots a second after the level starts, the diodes the player taps to collect,
// and the control panel whose three rows of lamps count what the player and
// the two boys have brought. Six lamps of every colour lit, a tap on the panel
// wins the chapter.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace rainbow {
inline constexpr float kReach = 4.f;  // diodes and the panel answer a tap from this close
inline constexpr int kDiodsPerColour = 6;
}  // namespace rainbow

// Lays the diodes out, each on a spot tagged "RedKey" that no other diode took.
class RainBowGame_LoadGame : public engine::Behaviour {
    OLDHOUSE_TYPE(RainBowGame_LoadGame)
public:
    static constexpr float kDelay = 1.f;
    static constexpr float kAboveSpot = 0.04f;

    std::vector<engine::ObjectRef> _ListPoints;  // the spots still free

    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    // Lays out all eighteen: six yellow, six blue, six green.
    void PlaceAll();
    // One diode on a random free spot, which is then taken; nothing when none is left.
    void _SetObject(std::string_view path);
};

// One diode; a tap from within 4 m collects it for the panel.
class RainBowGame_Diod : public ReachClickable<engine::Behaviour> {
    OLDHOUSE_TYPE(RainBowGame_Diod)
public:
    std::string _name;  // "yellow", "blue" or "green"

    RainBowGame_Diod();
    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override { _Click(); }
    void _Click();
};

class RainBowGame_PanelControll : public ReachClickable<engine::Behaviour> {
    OLDHOUSE_TYPE(RainBowGame_PanelControll)
public:
    static inline engine::Ref<RainBowGame_PanelControll> instance;

    int _diod_yellow = 0;
    int _diod_blue = 0;
    int _diod_green = 0;
    // The lamps of each colour, in the order they light.
    std::vector<engine::ObjectRef> _Yellow, _Blue, _Green;

    RainBowGame_PanelControll();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Awake() override;
    void Start() override;
    void TakeObject() override { _Click(); }

    // One more light of that colour ("yellow", "blue", "green"); any other name counts nothing.
    void Count(std::string_view colour);
    // The first n lamps of each row lit, n its colour's count.
    void _UpdateState();
    // Six of each: the chapter is won; otherwise the not-complete message.
    void _Click();
    bool Complete() const;
};

}  // namespace game
