#pragma once
// Where the grandmothers of a chapter walk: the point of their first walk and
// the points they choose from after each search. It is scene data on a scene
// object of its own (chapter 1 puts it on its "Points" group), not on her
// template, so a grandmother risen from her body finds the same route again.
// A scene without a route leaves her walk target as it is until a sighting, a
// noise or the stuck rule gives her another. game/chapters/README.md lists
// each chapter's route.
#include "engine/core/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class GrandmotherRoute : public engine::Behaviour {
    OLDHOUSE_TYPE(GrandmotherRoute)
public:
    // The object whose position is her first walk target; empty: keep the target she has.
    std::string firstTarget;
    // Named points, one drawn at each choice and looked up at that moment...
    std::vector<std::string> points;
    // ...or their positions read once, when she is created.
    bool pointsFixedAtStart = false;
    // Instead of named points: the "SpawnGrandMa" spots, never the one just searched twice running.
    bool spawnPoints = false;
    // Only the classic grandmother walks this route; her later copies and the
    // Nightmare one keep their own targets here.
    bool classicOnly = false;

    void Fields(engine::FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void Lookups(engine::LookupBinder& l) const override;
};

}  // namespace game
