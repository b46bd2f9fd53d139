#pragma once
// Trigger volumes that tell the player about cabinets, the car, the broken
// floor and the safe zones when the body tagged "Player" walks in. They all
// work once and go, except HelpShkaff2, which stays and keeps talking while
// the player stands in it.
#include "engine/core/Behaviour.h"
#include "game/items/Infobox.h"

#include <string>

namespace game {

class HelpVolume : public engine::Behaviour {
public:
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    struct Row {
        const std::string* text = nullptr;  // a text-table field, read on entry: the language may change
        PopupParent parent = PopupParent::CanvasByName;
        bool onlyIfNoPopup = false;  // keep quiet while another popup is on screen
        bool hideMesh = false;       // invisible in play, seen only while building the scene
        bool rearm = false;          // collider off and on at start, so a player already inside counts
        bool stays = false;          // false: it goes after its first entry
    };
    explicit HelpVolume(const Row& row) : row_(row) {}

    static bool IsPlayer(const engine::Collider& other);
    // What an entry does; the default shows the row's message.
    virtual void Enter();

    const Row row_;
};

class HelpShkaff : public HelpVolume {
    OLDHOUSE_TYPE(HelpShkaff)
public:
    HelpShkaff();
};

class HelpShkaff2 : public HelpVolume {
    OLDHOUSE_TYPE(HelpShkaff2)
public:
    HelpShkaff2();
    // Every physics step with the player inside adds another popup.
    void OnTriggerStay(engine::Collider& other) override;
};

class HelpCar : public HelpVolume {
    OLDHOUSE_TYPE(HelpCar)
public:
    HelpCar();
};

class HelpDiraPol : public HelpVolume {
    OLDHOUSE_TYPE(HelpDiraPol)
public:
    HelpDiraPol();
};

class HelpSafeZona : public HelpVolume {
    OLDHOUSE_TYPE(HelpSafeZona)
public:
    HelpSafeZona();
};

// Opens the rating panel instead of a message.
class HelpSafeZona2 : public HelpVolume {
    OLDHOUSE_TYPE(HelpSafeZona2)
public:
    void Lookups(engine::LookupBinder& l) const override;
    HelpSafeZona2();

protected:
    void Enter() override;
};

}  // namespace game
