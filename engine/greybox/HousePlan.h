#pragma once
// A house written the way a plan is drawn: levels, rooms as rectangles, walls as
// centre lines with their doors and windows, stair flights and roofs. A scene
// file carries it as a top-level "house" block next to "objects"; at load the
// block becomes ordinary boxes (HouseBuilder.h), so a chapter's building is a
// page of data instead of hundreds of hand-placed walls.
//
//   "house": {
//     "style":  { "wall": 0.2, "wallColor": [0.7, 0.66, 0.58], "door": [0.9, 2.1], "window": [1.2, 1.2, 0.9] },
//     "levels": [ { "name": "Ground", "y": 0, "height": 2.7, "slab": 0.2 } ],
//     "rooms":  [ { "name": "Kitchen", "level": "Ground", "rect": [-8, 5, -2, 10], "floor": "Stone",
//                   "color": [0.5, 0.5, 0.52] } ],
//     "walls":  [ { "level": "Ground", "from": [-8, 5], "to": [-2, 5], "doors": [3], "windows": [] },
//                 { "level": "Ground", "path": [[-8, 0], [8, 0], [8, 10]], "windows": [{ "at": 4, "width": 2 }] } ],
//     "stairs": [ { "name": "Stairs", "from": "Ground", "to": "Upstairs", "start": [1.5, 1], "dir": "+z",
//                   "width": 1, "run": 4.5, "rails": ["left"] } ],
//     "roofs":  [ { "rect": [-8, 0, 8, 10], "base": 5.5, "rise": 2, "ridge": "x" } ]
//   }
//
// Plan coordinates are [x, z] in metres; y is up. A room's floor slab is named
// after its ground ("Wood", "Stone", "Land", ...), which is what footsteps read.
// Walls are written once, between the rooms they part. An opening's "at" is the
// distance of its middle from the start of the wall's line, measured along it.
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine::greybox {

// An axis-aligned rectangle of the plan: x0 < x1, z0 < z1.
struct Rect {
    float x0 = 0.f, z0 = 0.f, x1 = 0.f, z1 = 0.f;
    float width() const { return x1 - x0; }
    float depth() const { return z1 - z0; }
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
};

// What is left of r once the holes are taken out, as disjoint rectangles.
std::vector<Rect> Subtract(const Rect& r, const std::vector<Rect>& holes);

struct Level {
    std::string name;
    float y = 0.f;        // top of the floor
    float height = 2.7f;  // floor to ceiling
    float slab = 0.2f;    // floor thickness, below y
};

struct Room {
    std::string name;
    int level = 0;
    Rect rect;
    std::string floor = "Floor";  // the slab's name: its ground kind
    Color color{0.5f, 0.45f, 0.38f, 1.f};
    bool ceiling = true;
    Color ceilingColor{0.82f, 0.8f, 0.76f, 1.f};
    std::vector<Rect> holes;          // written in the plan: no floor (and no ceiling) there
    std::vector<Rect> floorHoles;     // stair wells arriving at this level
    std::vector<Rect> ceilingHoles;   // stair wells leaving this level
};

struct Opening {
    enum class Kind { Door, Window };
    Kind kind = Kind::Door;
    float at = 0.f;  // middle, along the wall's line from its start
    float width = 0.9f;
    float height = 2.1f;
    float sill = 0.f;  // above the floor; doors start at the floor
    float start() const { return at - width * 0.5f; }
    float end() const { return at + width * 0.5f; }
};

struct Wall {
    std::string name;
    int level = 0;
    std::vector<Vec2> path;  // [x, z] corners of the centre line, at least two
    float thickness = 0.2f;
    float height = 0.f;      // above the floor; 0 takes the level's height
    Color color{0.7f, 0.66f, 0.58f, 1.f};
    bool glass = true;       // windows get a pane
    std::vector<Opening> openings;  // sorted by `at`, never overlapping
};

struct Stairs {
    std::string name;
    int from = 0, to = 0;
    Vec2 start{0.f};  // middle of the bottom edge
    Vec2 dir{0.f, 1.f};  // one of the four plan axes
    float width = 1.f;
    float run = 4.f;  // horizontal length of the flight
    std::string floor = "Wood";
    Color color{0.45f, 0.32f, 0.22f, 1.f};
    bool railLeft = false, railRight = false, railStart = false;
    Rect footprint() const;
};

struct Roof {
    Rect rect;         // the walls it covers; gables stand on the ends of the ridge
    float base = 0.f;  // height of the eaves
    float overhang = 0.3f;
    float rise = 2.f;  // ridge above the eaves
    bool ridgeAlongX = true;
    Color color{0.35f, 0.16f, 0.12f, 1.f};
    Color gableColor{0.7f, 0.66f, 0.58f, 1.f};
};

struct HousePlan {
    std::string name = "House";
    Color glassColor{0.16f, 0.22f, 0.3f, 1.f};
    std::vector<Level> levels;
    std::vector<Room> rooms;
    std::vector<Wall> walls;
    std::vector<Stairs> stairs;
    std::vector<Roof> roofs;
};

// Reads and checks a "house" block; throws LoadError naming the file, the room,
// wall or flight at fault and what was expected. Stair wells are cut into the
// floors above and the ceilings below them.
HousePlan ReadHousePlan(const nlohmann::json& house, const std::string& file);

}  // namespace engine::greybox
