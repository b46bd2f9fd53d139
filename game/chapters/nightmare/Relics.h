#pragma once
// The way out of Nightmare play: four relic skulls ("Horcrux") set on their
// posts open the portal, and the portal leads to the results. Outside
// Nightmare play the zone removes itself, and the posts and the portal with it.
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

namespace game {

class ZonaPortalV2 : public engine::Behaviour {
    OLDHOUSE_TYPE(ZonaPortalV2)
public:
    static constexpr int kRelics = 4;

    int _ColsKristraj = 0;     // relics placed
    engine::ObjectRef _Portal;  // hidden until the last relic is placed

    void Fields(engine::FieldBinder& f) override { f("_ColsKristraj", _ColsKristraj)("_Portal", _Portal); }
    void Start() override;
    // One more relic placed.
    void _Set();
};

class KristrajPost : public ClickItem {
    OLDHOUSE_TYPE(KristrajPost)
public:
    static constexpr const char* kSetSkull = "Objects/SkullKrestrajSet";

    // The zone it counts for; a post standing inside the zone's object finds it there.
    engine::Ref<ZonaPortalV2> _ZonaPortalV2;
    engine::ObjectRef _PositionKristraj;  // where the set skull sits (the post itself when unset)
    int _State = 0;                       // 1 once its relic is set

    KristrajPost();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    // A tap with a relic in hand sets it here, once.
    void TakeObject() override;
};

class NightmarePortal : public engine::Behaviour {
    OLDHOUSE_TYPE(NightmarePortal)
public:
    static constexpr const char* kResults = "NightmareFinish";
    static constexpr float kLoadAfter = 0.1f;

    int _State = 0;  // 1 once the player went through

    void Fields(engine::FieldBinder& f) override { f("_State", _State); }
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
