#pragma once
// Small houses for the navigation tests, written as scene JSON: a floor, walls
// and whatever a case needs, each piece a box.
#include <string>
#include <vector>

namespace navtest {

struct Box {
    float x, y, z;     // centre
    float sx, sy, sz;  // size
    bool walkable = true;
    float rollDegrees = 0.f;  // about Z: tilts +X up
};

// Two 10 × 10 m rooms side by side (x -10..0 and 0..10), joined by a 1.6 m
// door in the middle wall at z = 0.
inline std::vector<Box> TwoRooms() {
    return {
        {0.f, -0.1f, 0.f, 20.f, 0.2f, 10.f},              // floor
        {0.f, 1.25f, -2.9f, 0.2f, 2.5f, 4.2f, false},    // middle wall, south of the door
        {0.f, 1.25f, 2.9f, 0.2f, 2.5f, 4.2f, false},     // and north of it
        {0.f, 1.25f, -5.1f, 20.f, 2.5f, 0.2f, false},    // outer walls
        {0.f, 1.25f, 5.1f, 20.f, 2.5f, 0.2f, false},
        {-10.1f, 1.25f, 0.f, 0.2f, 2.5f, 10.f, false},
        {10.1f, 1.25f, 0.f, 0.2f, 2.5f, 10.f, false},
    };
}

// The two rooms plus a cell walled in all round (x 4..8, z -2..2) and a 1.5 m
// high platform with no way up (x -8..-5, z -4..-1).
inline std::vector<Box> RoomsWithCellAndPlatform() {
    std::vector<Box> boxes = TwoRooms();
    boxes.insert(boxes.end(), {
        {6.f, 1.25f, -2.f, 4.2f, 2.5f, 0.2f, false},
        {6.f, 1.25f, 2.f, 4.2f, 2.5f, 0.2f, false},
        {4.f, 1.25f, 0.f, 0.2f, 2.5f, 4.2f, false},
        {8.f, 1.25f, 0.f, 0.2f, 2.5f, 4.2f, false},
        {-6.5f, 0.75f, -2.5f, 3.f, 1.5f, 3.f},
    });
    return boxes;
}

// A floor and a 1.5 m high deck (x 6..10) reached by a ramp of about 17°
// rising from x = 1.
inline std::vector<Box> FloorWithRamp() {
    return {
        {0.f, -0.1f, 0.f, 20.f, 0.2f, 6.f},
        {8.f, 0.75f, 0.f, 4.f, 1.5f, 6.f},
        {3.53f, 0.654f, 0.f, 5.22f, 0.2f, 4.f, true, 16.7f},
    };
}

inline std::string BoxJson(const Box& b, int i) {
    auto n = [](float v) { return std::to_string(v); };
    std::string json = R"({"name":"Box)" + std::to_string(i) + R"(","position":[)" + n(b.x) + "," + n(b.y) + "," +
                       n(b.z) + R"(],"rotation":[0,0,)" + n(b.rollDegrees) + R"(],"components":[{"type":"BoxCollider","size":[)" + n(b.sx) + "," + n(b.sy) + "," +
                       n(b.sz) + "]}";
    if (!b.walkable) json += R"(,{"type":"NavMeshStatic","walkable":false})";
    return json + "]}";
}

// A house root marked walkable holding the boxes (blocking ones marked on
// their own), then the extra objects, then the settings.
inline std::string SceneJson(const std::vector<Box>& boxes, const std::string& extraObjects = "",
                             const std::string& settings = "{}") {
    std::string children;
    for (size_t i = 0; i < boxes.size(); ++i) children += (i ? "," : "") + BoxJson(boxes[i], static_cast<int>(i));
    std::string json = R"({"settings":)" + settings + R"(,"objects":[{"name":"House","components":[{"type":"NavMeshStatic"}],"children":[)" +
                       children + "]}";
    if (!extraObjects.empty()) json += "," + extraObjects;
    return json + "]}";
}

}  // namespace navtest
