#pragma once
// Something agents must walk around while it is there: a box (`size` about
// `center`, in its object's space). With `carve` set, the walkable ground under
// the box (widened by the agents' radius) is left out of path planning while
// the obstacle is enabled; agents whose path crossed it plan again. Disabled or
// destroyed, the ground is walkable again.
//
// Detour's polygons are far too coarse to block for a pane-sized box (a bare
// floor is one or two polygons), so the mesh build cuts the outline of every
// carving obstacle in the scene, enabled or not, into polygons of their own;
// switching the obstacle then only flags those. An obstacle that appears or
// moves after the build carves where it stood at the last Navigation::Build.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Navigation;

class NavMeshObstacle : public Component {
    OLDHOUSE_TYPE(NavMeshObstacle)
public:
    ~NavMeshObstacle() override;

    std::string shape = "box";
    Vec3 size{1.f};
    Vec3 center{0.f};
    bool carve = false;

    void Fields(FieldBinder& f) override { f("shape", shape)("size", size)("center", center)("carve", carve); }
    std::optional<std::string> Validate() const override;

    // Carving now: enabled, active, carve set and not being destroyed.
    bool carving() const { return carving_; }

protected:
    void OnStateChanged() override;

private:
    friend class Navigation;
    void OnNavigationGone() { nav_ = nullptr; carving_ = false; blocked_.clear(); }

    Navigation* nav_ = nullptr;
    bool carving_ = false;
    std::vector<uint64_t> blocked_;  // the polygons this obstacle holds blocked
};

}  // namespace engine
