#include "engine/greybox/HouseBuilder.h"

#include "engine/core/Primitives.h"
#include "engine/nav/NavMeshStatic.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine::greybox {

using nlohmann::json;

namespace {

constexpr float kCeilingThickness = 0.04f;  // inside the room's height, so it never meets the slab above face to face
constexpr float kGlassThickness = 0.03f;
constexpr float kStepRise = 0.18f;          // the flight gets as many steps as this makes
constexpr float kRampThickness = 0.1f;
constexpr float kNosingDepth = 0.05f;
constexpr float kNosingHeight = 0.012f;
constexpr float kRailHeight = 1.f;
constexpr float kRailThickness = 0.05f;
constexpr float kRoofThickness = 0.12f;
constexpr int kGableBands = 6;
constexpr float kMinPiece = 1e-3f;

PrefabComponent Component(const TypeInfo& type, json fields) {
    PrefabComponent c;
    c.type = &type;
    c.fields = std::move(fields);
    return c;
}

PrefabNode Group(std::string name) {
    PrefabNode n;
    n.name = std::move(name);
    return n;
}

// Marks a subtree as an obstacle that is never walked on.
void Obstacle(PrefabNode& n) { n.components.push_back(Component(NavMeshStatic::StaticType(), {{"walkable", false}})); }

struct BoxDef {
    std::string name;
    Vec3 center{0.f};
    Vec3 size{1.f};
    Color color{1.f};
    float yaw = 0.f, pitch = 0.f;  // degrees
    bool mesh = true, collider = true;
};

// A unit box scaled to size, so its mesh and its collider are the same box.
PrefabNode Box(const BoxDef& s) {
    PrefabNode n;
    n.name = s.name;
    n.position = s.center;
    n.rotation = {s.pitch, s.yaw, 0.f};
    n.scale = s.size;
    if (s.mesh)
        n.components.push_back(Component(MeshRenderer::StaticType(),
                                         {{"shape", "box"}, {"color", {s.color.r, s.color.g, s.color.b, s.color.a}}}));
    if (s.collider) n.components.push_back(Component(BoxCollider::StaticType(), json::object()));
    return n;
}

float YawOf(Vec2 dir) { return glm::degrees(std::atan2(dir.x, dir.y)); }

// Floor slabs below y, a plan rectangle at a time.
void AddSlabs(PrefabNode& group, const std::vector<Rect>& rects, const std::string& name, float top, float thickness,
              Color color, bool walkable) {
    for (const Rect& r : rects) {
        PrefabNode slab = Box({name, {(r.x0 + r.x1) * 0.5f, top - thickness * 0.5f, (r.z0 + r.z1) * 0.5f},
                               {r.width(), thickness, r.depth()}, color});
        if (!walkable) Obstacle(slab);
        group.children.push_back(std::move(slab));
    }
}

PrefabNode BuildRoom(const HousePlan& plan, const Room& room) {
    const Level& level = plan.levels[room.level];
    PrefabNode group = Group(room.name);
    std::vector<Rect> floorHoles = room.holes;
    floorHoles.insert(floorHoles.end(), room.floorHoles.begin(), room.floorHoles.end());
    AddSlabs(group, Subtract(room.rect, floorHoles), room.floor, level.y, level.slab, room.color, true);
    if (room.ceiling) {
        std::vector<Rect> ceilingHoles = room.holes;
        ceilingHoles.insert(ceilingHoles.end(), room.ceilingHoles.begin(), room.ceilingHoles.end());
        AddSlabs(group, Subtract(room.rect, ceilingHoles), "Ceiling", level.y + level.height, kCeilingThickness,
                 room.ceilingColor, false);
    }
    return group;
}

// One wall line becomes solid stretches between its openings, with a lintel
// over each, a threshold under each door (the floor slab's band) and a sill
// and pane under and in each window. Stretches run half a thickness past the
// corners (a hair less, so the boxes of a corner never share a face).
PrefabNode BuildWall(const HousePlan& plan, const Wall& wall) {
    const Level& level = plan.levels[wall.level];
    const float bottom = level.y - level.slab, floor = level.y, top = level.y + wall.height;
    const float overlap = wall.thickness * 0.495f;
    PrefabNode group = Group(wall.name);

    float along = 0.f;  // where this stretch starts on the wall's line
    size_t next = 0;
    for (size_t s = 0; s + 1 < wall.path.size(); ++s) {
        const Vec2 a = wall.path[s];
        const float length = glm::length(wall.path[s + 1] - a);
        const Vec2 dir = (wall.path[s + 1] - a) / length;
        const float yaw = YawOf(dir);
        const auto piece = [&](const char* name, float u0, float u1, float y0, float y1, float thickness, Color color) {
            if (u1 - u0 < kMinPiece || y1 - y0 < kMinPiece) return;
            const Vec2 mid = a + dir * ((u0 + u1) * 0.5f);
            group.children.push_back(
                Box({name, {mid.x, (y0 + y1) * 0.5f, mid.y}, {thickness, y1 - y0, u1 - u0}, color, yaw}));
        };

        float cursor = -overlap;
        for (; next < wall.openings.size() && wall.openings[next].at < along + length; ++next) {
            const Opening& o = wall.openings[next];
            const float u0 = o.start() - along, u1 = o.end() - along;
            piece("Piece", cursor, u0, bottom, top, wall.thickness, wall.color);
            const float openTop = floor + o.sill + o.height;
            if (o.kind == Opening::Kind::Door) {
                piece("Threshold", u0, u1, bottom, floor, wall.thickness, wall.color);
            } else {
                piece("Sill", u0, u1, bottom, floor + o.sill, wall.thickness, wall.color);
                if (wall.glass) piece("Glass", u0, u1, floor + o.sill, openTop, kGlassThickness, plan.glassColor);
            }
            piece("Lintel", u0, u1, openTop, top, wall.thickness, wall.color);
            cursor = u1;
        }
        piece("Piece", cursor, length + overlap, bottom, top, wall.thickness, wall.color);
        along += length;
    }
    return group;
}

// Steps are drawn, one ramp under their noses is walked: a smooth climb for
// the player and the walkable mesh alike, from the lower floor to the upper.
PrefabNode BuildStairs(const HousePlan& plan, const Stairs& s) {
    const Level& low = plan.levels[s.from];
    const Level& high = plan.levels[s.to];
    const float rise = high.y - low.y;
    const int steps = std::max(2, static_cast<int>(std::lround(rise / kStepRise)));
    const float tread = s.run / static_cast<float>(steps), riser = rise / static_cast<float>(steps);
    const float yaw = YawOf(s.dir);
    PrefabNode group = Group(s.name);

    for (int i = 0; i < steps; ++i) {
        const Vec2 mid = s.start + s.dir * ((static_cast<float>(i) + 0.5f) * tread);
        const float height = static_cast<float>(i + 1) * riser;
        const float shade = i % 2 == 0 ? 1.f : 0.8f;  // alternate treads read as steps
        BoxDef step{"Step", {mid.x, low.y + height * 0.5f, mid.y}, {s.width, height, tread}, s.color * shade, yaw};
        step.color.a = s.color.a;
        step.collider = false;
        group.children.push_back(Box(step));
        // A pale nosing on each edge: in a dark stairwell the edges are what the eye finds.
        const Vec2 edge = s.start + s.dir * (static_cast<float>(i) * tread + kNosingDepth * 0.5f);
        BoxDef nose{"Nosing", {edge.x, low.y + height + kNosingHeight * 0.5f - 0.001f, edge.y},
                    {s.width, kNosingHeight, kNosingDepth}, glm::mix(s.color, Color(1.f), 0.45f), yaw};
        nose.color.a = s.color.a;
        nose.collider = false;
        group.children.push_back(Box(nose));
    }

    const float slope = std::atan2(rise, s.run);
    const Vec2 mid = s.start + s.dir * (s.run * 0.5f + std::sin(slope) * kRampThickness * 0.5f);
    BoxDef ramp{s.floor,
                 {mid.x, low.y + rise * 0.5f - std::cos(slope) * kRampThickness * 0.5f, mid.y},
                 {s.width, kRampThickness, std::hypot(s.run, rise)},
                 s.color,
                 yaw,
                 -glm::degrees(slope)};
    ramp.mesh = false;
    group.children.push_back(Box(ramp));

    // Rails stand on the upper floor round the well.
    const Vec2 right(s.dir.y, -s.dir.x);
    const auto rail = [&](Vec2 from, Vec2 to) {
        const Vec2 mid = (from + to) * 0.5f;
        PrefabNode r = Box({"Rail", {mid.x, high.y + kRailHeight * 0.5f, mid.y},
                            {kRailThickness, kRailHeight, glm::length(to - from)}, s.color, YawOf(to - from)});
        Obstacle(r);
        group.children.push_back(std::move(r));
    };
    const Vec2 foot = s.start, head = s.start + s.dir * s.run, half = right * (s.width * 0.5f);
    if (s.railLeft) rail(foot - half, head - half);
    if (s.railRight) rail(foot + half, head + half);
    if (s.railStart) rail(foot - half, foot + half);
    return group;
}

// Two pitched slabs meeting at the ridge, and stepped gables closing the ends.
void BuildRoof(PrefabNode& group, const Roof& roof) {
    const float span = roof.ridgeAlongX ? roof.rect.depth() : roof.rect.width();
    const float length = (roof.ridgeAlongX ? roof.rect.width() : roof.rect.depth()) + 2.f * roof.overhang;
    const float half = span * 0.5f;
    const float slope = std::atan2(roof.rise, half);
    const float reach = half + roof.overhang;  // eave to ridge, in plan
    const Vec2 centre((roof.rect.x0 + roof.rect.x1) * 0.5f, (roof.rect.z0 + roof.rect.z1) * 0.5f);
    const Vec2 across = roof.ridgeAlongX ? Vec2(0.f, 1.f) : Vec2(1.f, 0.f);
    for (const float side : {-1.f, 1.f}) {
        // From the overhanging eave up to the ridge, climbing towards the centre line.
        const Vec2 mid = centre + across * (side * reach * 0.5f);
        const float y = roof.base + roof.rise - std::tan(slope) * reach * 0.5f;
        group.children.push_back(Box({"Roof", {mid.x, y, mid.y}, {length, kRoofThickness, reach / std::cos(slope)},
                                      roof.color, YawOf(across * -side), -glm::degrees(slope)}));
    }
    const Vec2 along = roof.ridgeAlongX ? Vec2(1.f, 0.f) : Vec2(0.f, 1.f);
    const float ends = (roof.ridgeAlongX ? roof.rect.width() : roof.rect.depth()) * 0.5f;
    for (const float side : {-1.f, 1.f}) {
        const Vec2 at = centre + along * (side * ends);
        const float band = roof.rise / kGableBands;
        for (int k = 0; k < kGableBands; ++k) {
            const float width = span * (1.f - (static_cast<float>(k) + 0.5f) / kGableBands);
            group.children.push_back(Box({"Gable", {at.x, roof.base + band * (static_cast<float>(k) + 0.5f), at.y},
                                          {width, band, 0.2f}, roof.gableColor, YawOf(along)}));
        }
    }
}

}  // namespace

PrefabNode BuildHouse(const HousePlan& plan) {
    PrefabNode house = Group(plan.name);
    house.components.push_back(Component(NavMeshStatic::StaticType(), {{"walkable", true}}));
    for (size_t l = 0; l < plan.levels.size(); ++l) {
        PrefabNode level = Group(plan.levels[l].name);
        for (const Room& room : plan.rooms)
            if (room.level == static_cast<int>(l)) level.children.push_back(BuildRoom(plan, room));
        PrefabNode walls = Group("Walls");
        Obstacle(walls);
        for (const Wall& wall : plan.walls)
            if (wall.level == static_cast<int>(l)) walls.children.push_back(BuildWall(plan, wall));
        if (!walls.children.empty()) level.children.push_back(std::move(walls));
        for (const Stairs& s : plan.stairs)
            if (s.from == static_cast<int>(l)) level.children.push_back(BuildStairs(plan, s));
        if (!level.children.empty()) house.children.push_back(std::move(level));
    }
    if (!plan.roofs.empty()) {
        PrefabNode roofs = Group("Roof");
        Obstacle(roofs);
        for (const Roof& roof : plan.roofs) BuildRoof(roofs, roof);
        house.children.push_back(std::move(roofs));
    }
    return house;
}

PrefabNode ExpandHouse(const json& house, const std::string& file) { return BuildHouse(ReadHousePlan(house, file)); }

}  // namespace engine::greybox
