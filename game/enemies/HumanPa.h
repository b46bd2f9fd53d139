#pragma once
// The classic grandfather. He carries the car key and the red key and drops
// them the first time a bullet knocks him down. The camera zones, the
// firecracker and the fireworks command him through his static fields.
#include "game/enemies/GrandfatherBase.h"

#include <glm/vec3.hpp>

namespace game {

class HumanPa : public GrandfatherBase {
    OLDHOUSE_TYPE(HumanPa)
public:
    engine::ObjectRef PA_keycar;  // the key models on his body
    engine::ObjectRef PA_keyRed;

    // 1 once he dropped the key; the car key's stage starts again with every chapter.
    static inline int PA_keycar_State = 0;
    static inline int PA_keyRed_State = 0;
    // Written by others: a command, taken in his next frame, and its point.
    static inline bool CameraPosition = true;
    static inline glm::vec3 _PositionGo2{0.f};
    static inline int State2 = 0;

    HumanPa();
    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    GrandfatherCalls Calls() const override { return {&State2, &_PositionGo2, &CameraPosition}; }

protected:
    void AfterFall() override;

private:
    void DropKey(engine::ObjectRef& model, int& dropped, const char* item);
};

}  // namespace game
