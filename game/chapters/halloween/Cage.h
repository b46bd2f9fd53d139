#pragma once
// The caged grandmother and what freeing her sets going. The bolt cutter cuts
// her chains (H_Cepp): the grate and its rods fall, the skeletons go home, and
// 2 s later the free grandmother ("GrandMAbot") stands where the caged one
// sat. Walking off, she opens the shed's double door (H_TriggerGranny). Her
// plea sounds the first time the player comes near (H_TriggerGrannyHelp).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/items/ItemBase.h"

#include <string>

namespace game {

class H_Cepp : public ClickItem {
    OLDHOUSE_TYPE(H_Cepp)
public:
    static constexpr float kReach = 6.f;
    static constexpr float kFreeAfter = 2.f;

    engine::ObjectRef _MaReshetka, _MaOriginal, _Maska, _Orugie, _Cep1, _Cep2, _Cep3, _Reshetka, _Prutiya;
    int State = 0;  // 1 once cut

    H_Cepp();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void TakeObject() override;

private:
    engine::Routine FreeHer();
};

class H_TriggerGranny : public engine::Behaviour {
    OLDHOUSE_TYPE(H_TriggerGranny)
public:
    engine::ObjectRef _Door1, _Door2, _Zamok;
    std::string _SoundDoor;

    void Fields(engine::FieldBinder& f) override {
        f("_Door1", _Door1)("_Door2", _Door2)("_Zamok", _Zamok)("_SoundDoor", _SoundDoor);
    }
    void Lookups(engine::LookupBinder& l) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void _OpenDoors();
};

class H_TriggerGrannyHelp : public engine::Behaviour {
    OLDHOUSE_TYPE(H_TriggerGrannyHelp)
public:
    std::string _GrannyVoice;
    int _State = 0;

    void Fields(engine::FieldBinder& f) override { f("_GrannyVoice", _GrannyVoice)("_State", _State); }
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
