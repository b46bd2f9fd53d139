#pragma once
// Marks static scene geometry for the walkable mesh: the non-trigger colliders
// of this object and of everything under it, in world space. Walkable geometry
// is walked on where it is flat enough; the rest only blocks (furniture, props
// agents go around but never onto).
#include "engine/core/Component.h"

namespace engine {

class NavMeshStatic : public Component {
    OLDHOUSE_TYPE(NavMeshStatic)
public:
    bool walkable = true;
    void Fields(FieldBinder& f) override { f("walkable", walkable); }
};

}  // namespace engine
