#pragma once
// Turns a classic chapter into its Nightmare variant when the scene starts in
// Nightmare mode: the four relic skulls go to random spots of their own, the
// ordinary way out is taken away, the fog closes in and the Nightmare
// grandparents arrive. In ordinary play the skulls and this object go.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace game {

class LoadNightmare : public engine::Behaviour {
    OLDHOUSE_TYPE(LoadNightmare)
public:
    static constexpr float kFogStart = 5.f;
    static constexpr float kFogEnd = 12.f;

    std::vector<engine::ObjectRef> _SkullKristrajS;  // the four skulls
    std::vector<engine::ObjectRef> _SkullsPoint1;    // candidate spots of skull 1
    std::vector<engine::ObjectRef> _SkullsPoint2;
    std::vector<engine::ObjectRef> _SkullsPoint3;
    std::vector<engine::ObjectRef> _SkullsPoint4;
    std::vector<engine::ObjectRef> _DestroyFinalObjects;  // the ordinary finale's objects
    std::vector<engine::ObjectRef> _SpawnGrands;          // grandmother's, then grandfather's spawn point

    void Fields(engine::FieldBinder& f) override;
    void Lookups(engine::LookupBinder& l) const override;
    void Start() override;

private:
    void SetUpNightmare();
    void SpawnAt(const char* templatePath, size_t spawnIndex);
};

}  // namespace game
