/*
 * Decides once, in Start, whether the scene becomes the Nightmare variant or loses the objects
 * that serve it. The Nightmare path moves the skulls, hides the finale objects, draws the fog in
 * and creates two characters from templates. Missing references are skipped, with a warning for a
 * missing spawn point, so a partly filled scene still gets the rest.
 */
#include "game/frontend/LoadNightmare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/core/VariblesGlobal.h"

#include <array>

namespace game {

void LoadNightmare::Fields(engine::FieldBinder& f) {
    f("_SkullKristrajS", _SkullKristrajS);
    f("_SkullsPoint1", _SkullsPoint1)("_SkullsPoint2", _SkullsPoint2);
    f("_SkullsPoint3", _SkullsPoint3)("_SkullsPoint4", _SkullsPoint4);
    f("_DestroyFinalObjects", _DestroyFinalObjects)("_SpawnGrands", _SpawnGrands);
}

void LoadNightmare::Start() {
    if (VariblesGlobal::GameModeNightmare == 1) {
        SetUpNightmare();
        return;
    }
    for (engine::ObjectRef& skull : _SkullKristrajS) DeactivateAndDestroy(skull.Get());
    DeactivateAndDestroy(&gameObject());
}

void LoadNightmare::SetUpNightmare() {
    const std::array<const std::vector<engine::ObjectRef>*, 4> spots{&_SkullsPoint1, &_SkullsPoint2, &_SkullsPoint3,
                                                                     &_SkullsPoint4};
    // Skull k draws only from list k, so two skulls share a place only if their lists do. The
    // shorter of the two counts ends the loop.
    for (size_t k = 0; k < spots.size() && k < _SkullKristrajS.size(); ++k) {
        engine::GameObject* skull = _SkullKristrajS[k].Get();
        const auto& list = *spots[k];
        // Tested before the draw, because an empty list has no index to pick; that skull stays
        // where the scene put it.
        if (!skull || list.empty()) continue;
        const auto pick = static_cast<size_t>(random().Range(0, static_cast<int>(list.size())));
        if (engine::GameObject* spot = list[pick].Get()) skull->transform().SetPosition(spot->transform().position());
    }
    // These objects are switched off, not destroyed, whatever the field's name says.
    for (engine::ObjectRef& ref : _DestroyFinalObjects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(false);
    if (auto* render = world().system<engine::RenderSettings>()) {
        render->fog.enabled = true;
        render->fog.start = kFogStart;
        render->fog.end = kFogEnd;
    }
    SpawnAt("Objects/GrandMaNightmare", 0);
    SpawnAt("Objects/GrandpaNightmare", 1);
}

void LoadNightmare::SpawnAt(const char* templatePath, size_t spawnIndex) {
    // An index past the end and an unset reference both come out as null and take the same warning
    // path.
    engine::GameObject* spawn = spawnIndex < _SpawnGrands.size() ? _SpawnGrands[spawnIndex].Get() : nullptr;
    if (!spawn) {
        // The message counts from one: index 0 is reported as spawn point 1.
        engine::Log::Warning("LoadNightmare on \"" + gameObject().name() + "\": spawn point " +
                             std::to_string(spawnIndex + 1) + " of _SpawnGrands is not set; " + templatePath +
                             " not created");
        return;
    }
    // Only the spawn point's position is used; its rotation is not passed on.
    Instantiate(templatePath, spawn->transform().position(), engine::Quat(1.f, 0.f, 0.f, 0.f));
}

OLDHOUSE_REGISTER(LoadNightmare)

void LoadNightmare::Lookups(engine::LookupBinder& l) const {
    l.Template("Objects/GrandMaNightmare").Template("Objects/GrandpaNightmare");
}

}  // namespace game
