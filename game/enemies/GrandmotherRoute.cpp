/*
 * Binds a chapter's walking route to its scene data, rejects contradictory settings and declares
 * the objects and tags the route will look up.
 */
#include "game/enemies/GrandmotherRoute.h"

#include "engine/core/TypeRegistration.h"

namespace game {

OLDHOUSE_REGISTER(GrandmotherRoute)

void GrandmotherRoute::Fields(engine::FieldBinder& f) {
    f("firstTarget", firstTarget)("points", points)("pointsFixedAtStart", pointsFixedAtStart)(
        "spawnPoints", spawnPoints)("classicOnly", classicOnly);
}

std::optional<std::string> GrandmotherRoute::Validate() const {
    if (spawnPoints && !points.empty())
        return "fields \"points\" and \"spawnPoints\": expected one kind of search point, got both";
    // Fixing needs names to read. Together with the test above, this means pointsFixedAtStart and
    // spawnPoints can never both pass.
    if (pointsFixedAtStart && points.empty()) return "field \"pointsFixedAtStart\": expected \"points\" to fix";
    return std::nullopt;
}

void GrandmotherRoute::Lookups(engine::LookupBinder& l) const {
    if (!firstTarget.empty()) l.Object(firstTarget);
    for (const std::string& point : points) l.Object(point);
    if (spawnPoints) l.Tag("SpawnGrandMa");
}

}  // namespace game
