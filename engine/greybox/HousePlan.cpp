/*
 * Turns a house's JSON into a HousePlan and throws LoadError, with the place and the reason, at
 * the first thing it cannot use. A Reader wraps each JSON object, rejects unknown keys when
 * constructed and checks fields as they are fetched. The order of steps in ReadHousePlan matters:
 * style supplies defaults to rooms, walls and roofs, levels must be there before their names are
 * looked up, and stairs search the finished rooms and cut their wells into them. Subtract later
 * splits a floor or ceiling with such holes into plain rectangles. Plan points are Vec2 values
 * whose y holds the world's z.
 */
#include "engine/greybox/HousePlan.h"

#include "engine/data/ContentLimits.h"
#include "engine/data/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine::greybox {

using nlohmann::json;

namespace {

constexpr float kMaxStairSlope = 45.f;  // degrees: what a person-sized agent walks up

// Streams drop trailing zeros, so 0.5 reads "0.5" in a message where std::to_string would give
// "0.500000".
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
std::string Quote(const std::string& s) { return "\"" + s + "\""; }
std::string PointText(Vec2 p) { return "[" + Num(p.x) + ", " + Num(p.y) + "]"; }

// One JSON object of the plan being read, with the words that say where it is.
class Reader {
public:
    // Checks the keys up front, so a misspelt optional field is reported instead of quietly
    // falling back to its default.
    Reader(const json& j, std::string where, std::initializer_list<const char*> keys)
        : j_(j), where_(std::move(where)) {
        // Has to come before the loop: iterators have a key() for objects alone.
        if (!j.is_object()) Fail("expected an object, got " + DescribeJson(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) == keys.end()) {
                std::string list;
                for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + k;
                Fail("unknown key " + Quote(it.key()) + " (expected one of: " + list + ")");
            }
    }

    // Every number of a plan is metres (or a colour): none lies beyond a level's reach.
    static bool InReach(const json& v) { return std::abs(v.get<double>()) <= limits::kCoordinate; }
    [[noreturn]] void Fail(const std::string& what) const { throw LoadError(where_ + ": " + what); }
    const std::string& where() const { return where_; }
    // Null means the key is absent. A JSON null that is present comes back as a value and then
    // fails the type test of the caller.
    const json* Get(const char* key) const {
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const json& Need(const char* key) const {
        const json* v = Get(key);
        if (!v) Fail(std::string("missing field \"") + key + "\"");
        return *v;
    }
    [[noreturn]] void Expected(const char* key, const std::string& what, const json& got) const {
        Fail(std::string("field \"") + key + "\": expected " + what + ", got " + DescribeJson(got));
    }

    // The fallback is returned as it is, without the checks that a value from the file goes
    // through.
    float Number(const char* key, float fallback, bool positive = false) const {
        const json* v = Get(key);
        if (!v) return fallback;
        // The order counts: InReach converts to double, which throws the library's own error on a
        // non-number, and the reach is tested before narrowing to float. The sign is tested after
        // narrowing, so a positive value too small for a float fails as 0.
        if (!v->is_number() || !InReach(*v) || (positive && v->get<float>() <= 0.f))
            Expected(key, positive ? "a length above 0 (metres)" : "a number of metres within reach", *v);
        return v->get<float>();
    }
    // An empty name in the file is an error, so the fallback stands for an absent key and nothing
    // else.
    std::string Text(const char* key, std::string fallback) const {
        const json* v = Get(key);
        if (!v) return fallback;
        if (!v->is_string() || v->get<std::string>().empty()) Expected(key, "a name", *v);
        return v->get<std::string>();
    }
    bool Flag(const char* key, bool fallback) const {
        const json* v = Get(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Expected(key, "true or false", *v);
        return v->get<bool>();
    }
    // A list of n numbers (n2 more allowed, for an optional last one).
    std::vector<float> Numbers(const char* key, const json& v, size_t n, size_t n2, const std::string& what) const {
        // Two exact lengths are accepted, not a range between them; callers with one fixed length
        // pass it twice. The length is settled first because the loop stops as soon as ok is
        // false.
        bool ok = v.is_array() && (v.size() == n || v.size() == n2);
        for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number() && InReach(v[i]);
        if (!ok) Expected(key, what, v);
        std::vector<float> out;
        for (const json& x : v) out.push_back(x.get<float>());
        return out;
    }
    Vec2 Point(const char* key, const json& v) const {
        const auto p = Numbers(key, v, 2, 2, "a plan point [x, z]");
        return {p[0], p[1]};
    }
    Rect Area(const char* key, const json& v) const {
        const auto r = Numbers(key, v, 4, 4, "a rectangle [x0, z0, x1, z1] with x0 < x1 and z0 < z1");
        // Equal sides fail too: [0, 0, 4, 0] has no depth. Rectangles that pass have x0 < x1 and
        // z0 < z1, so later code need not sort corners.
        if (!(r[0] < r[2] && r[1] < r[3])) Expected(key, "a rectangle [x0, z0, x1, z1] with x0 < x1 and z0 < z1", v);
        return {r[0], r[1], r[2], r[3]};
    }
    Color Tint(const char* key, Color fallback) const {
        const json* v = Get(key);
        if (!v) return fallback;
        const auto c = Numbers(key, *v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
        // Three numbers mean an opaque colour.
        return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.f};
    }
    // Turns a level's name into its index in the list, which is what rooms, walls and stairs
    // store. Names passed on the way are collected so that the error can list what exists.
    int LevelOf(const char* key, const std::vector<Level>& levels) const {
        const json& v = Need(key);
        std::string names;
        for (size_t i = 0; i < levels.size(); ++i) {
            if (v.is_string() && v.get<std::string>() == levels[i].name) return static_cast<int>(i);
            names += (names.empty() ? "" : ", ") + levels[i].name;
        }
        if (!v.is_string()) Expected(key, "a level name", v);
        Fail(std::string("field \"") + key + "\": no level " + Quote(v.get<std::string>()) + " (levels: " + names + ")");
    }
    const json& List(const char* key) const {
        // Static, so a reference to it outlives the call; an absent list then reads as one with no
        // entries, and callers loop without a test.
        static const json empty = json::array();
        const json* v = Get(key);
        if (!v) return empty;
        if (!v->is_array()) Expected(key, "a list", *v);
        return *v;
    }

private:
    // A reference, not a copy: the JSON must outlive the Reader.
    const json& j_;
    std::string where_;
};

// House-wide defaults for what a room, wall, opening or roof leaves out. The glass colour is not
// among them: ReadStyle writes it straight into the plan.
struct Style {
    float wall = 0.2f;
    Color wallColor{0.7f, 0.66f, 0.58f, 1.f};
    Color ceilingColor{0.82f, 0.8f, 0.76f, 1.f};
    float doorWidth = 0.9f, doorHeight = 2.1f;
    float windowWidth = 1.2f, windowHeight = 1.2f, windowSill = 0.9f;
};

Style ReadStyle(const Reader& house, HousePlan& plan) {
    Style s;
    const json* j = house.Get("style");
    if (!j) return s;
    Reader r(*j, house.where() + ": style", {"wall", "wallColor", "ceilingColor", "glassColor", "door", "window"});
    // Each field passes its present value as the fallback, so a style block changes just what it
    // names.
    s.wall = r.Number("wall", s.wall, true);
    s.wallColor = r.Tint("wallColor", s.wallColor);
    s.ceilingColor = r.Tint("ceilingColor", s.ceilingColor);
    plan.glassColor = r.Tint("glassColor", plan.glassColor);
    // Width and height come as a pair: one of them cannot be given alone here, though a single
    // door can override either.
    if (const json* d = r.Get("door")) {
        const auto v = r.Numbers("door", *d, 2, 2, "[width, height]");
        s.doorWidth = v[0];
        s.doorHeight = v[1];
    }
    if (const json* w = r.Get("window")) {
        const auto v = r.Numbers("window", *w, 3, 3, "[width, height, sill]");
        s.windowWidth = v[0];
        s.windowHeight = v[1];
        s.windowSill = v[2];
    }
    return s;
}

void ReadLevels(const Reader& house, HousePlan& plan) {
    const json& list = house.Need("levels");
    if (!list.is_array() || list.empty()) house.Expected("levels", "a list of at least one level", list);
    for (size_t i = 0; i < list.size(); ++i) {
        Reader r(list[i], house.where() + ": level " + std::to_string(i + 1), {"name", "y", "height", "slab"});
        Level l;
        l.name = r.Text("name", "");
        if (l.name.empty()) r.Fail("missing field \"name\"");
        // LevelOf returns the first match, so a second level of the same name could never be
        // reached.
        for (const Level& other : plan.levels)
            if (other.name == l.name) r.Fail("a second level named " + Quote(l.name));
        l.y = r.Number("y", 0.f);
        l.height = r.Number("height", l.height, true);
        l.slab = r.Number("slab", l.slab, true);
        // Levels keep the order of the file, which need not run from bottom to top. Others refer
        // to them by index, so the list must not be reordered afterwards.
        plan.levels.push_back(l);
    }
}

void ReadRooms(const Reader& house, HousePlan& plan, const Style& style) {
    const json& list = house.List("rooms");
    for (size_t i = 0; i < list.size(); ++i) {
        // The label is needed to build the Reader, which is what checks the object, so the shape
        // is tested here first. Without a usable name the room is called by its number, counted
        // from 1.
        const json* name = list[i].is_object() && list[i].contains("name") ? &list[i]["name"] : nullptr;
        const std::string label = name && name->is_string() ? Quote(name->get<std::string>()) : std::to_string(i + 1);
        Reader r(list[i], house.where() + ": room " + label,
                 {"name", "level", "rect", "floor", "color", "ceiling", "ceilingColor", "holes"});
        Room room;
        room.name = r.Text("name", "");
        if (room.name.empty()) r.Fail("missing field \"name\"");
        room.level = r.LevelOf("level", plan.levels);
        room.rect = r.Area("rect", r.Need("rect"));
        room.floor = r.Text("floor", room.floor);
        room.color = r.Tint("color", room.color);
        room.ceiling = r.Flag("ceiling", room.ceiling);
        room.ceilingColor = r.Tint("ceilingColor", style.ceilingColor);
        for (const json& h : r.List("holes")) {
            const Rect hole = r.Area("holes", h);
            if (!hole.Overlaps(room.rect)) r.Expected("holes", "a rectangle within the room", h);
            room.holes.push_back(hole);
        }
        // The same name on another level is allowed, since a room's group sits under its level's
        // group in the built house.
        for (const Room& other : plan.rooms)
            if (other.name == room.name && other.level == room.level)
                r.Fail("a second room named " + Quote(room.name) + " on " + Quote(plan.levels[room.level].name));
        plan.rooms.push_back(std::move(room));
    }
}

// Reads one entry of "doors" or "windows"; the key decides the kind, and with it which style sizes
// fill the gaps.
Opening ReadOpening(const Reader& wall, const char* key, const json& j, const Style& style) {
    Opening o;
    const bool door = std::string(key) == "doors";
    o.kind = door ? Opening::Kind::Door : Opening::Kind::Window;
    o.width = door ? style.doorWidth : style.windowWidth;
    o.height = door ? style.doorHeight : style.windowHeight;
    o.sill = door ? 0.f : style.windowSill;
    // Short form: "doors": [1.5] with no style block gives a door at 1.5 m, 0.9 m wide and 2.1 m
    // high.
    if (j.is_number()) {
        o.at = j.get<float>();
        return o;
    }
    if (!j.is_object()) wall.Expected(key, "positions along the wall or objects { \"at\": ... }", j);
    Reader r(j, wall.where() + ": " + (door ? "door" : "window"),
             door ? std::initializer_list<const char*>{"at", "width", "height"}
                  : std::initializer_list<const char*>{"at", "width", "height", "sill"});
    const json& at = r.Need("at");
    if (!at.is_number()) r.Expected("at", "a distance along the wall", at);
    o.at = at.get<float>();
    o.width = r.Number("width", o.width, true);
    o.height = r.Number("height", o.height, true);
    // Doors keep a sill of 0, and the Reader rejects the key for them. A window's sill may be 0 as
    // well; ReadWalls turns down a negative one.
    if (!door) o.sill = r.Number("sill", o.sill);
    return o;
}

// Reads each wall as a line of one or more straight stretches. Openings are placed by their
// distance along the whole line, not within a stretch, and BuildWall relies on the order and fit
// established here.
void ReadWalls(const Reader& house, HousePlan& plan, const Style& style) {
    const json& list = house.List("walls");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        // Named walls are named in messages; others by their number and where they start.
        std::string label = "wall " + std::to_string(i + 1);
        if (j.is_object() && j.contains("name") && j["name"].is_string()) label = "wall " + Quote(j["name"].get<std::string>());
        else if (j.is_object() && j.contains("from") && j["from"].is_array()) label += " (from " + j["from"].dump() + ")";
        Reader r(j, house.where() + ": " + label,
                 {"name", "level", "from", "to", "path", "thickness", "height", "color", "glass", "doors", "windows"});
        Wall w;
        w.name = r.Text("name", "Wall" + std::to_string(i + 1));
        w.level = r.LevelOf("level", plan.levels);
        const bool hasPath = r.Get("path") != nullptr;
        // Fails when both forms are present and when neither is. With just one of "from" and "to"
        // this passes, and Need below names the missing one.
        if (hasPath == (r.Get("from") || r.Get("to"))) r.Fail("expected either \"from\" and \"to\", or a \"path\"");
        if (hasPath) {
            const json& path = r.Need("path");
            if (!path.is_array() || path.size() < 2) r.Expected("path", "a list of at least two plan points", path);
            for (const json& p : path) w.path.push_back(r.Point("path", p));
        } else {
            w.path = {r.Point("from", r.Need("from")), r.Point("to", r.Need("to"))};
        }
        // BuildWall divides by the length of a stretch to get its direction, so corners less than
        // a millimetre apart are refused.
        for (size_t s = 0; s + 1 < w.path.size(); ++s)
            if (glm::length(w.path[s + 1] - w.path[s]) < 1e-3f)
                r.Fail("two corners at the same point " + PointText(w.path[s]));
        w.thickness = r.Number("thickness", style.wall, true);
        const Level& level = plan.levels[w.level];
        // Walls reach the full height of their level unless told otherwise, which is why the level
        // is looked up first.
        w.height = r.Number("height", level.height, true);
        w.color = r.Tint("color", style.wallColor);
        w.glass = r.Flag("glass", w.glass);
        for (const char* key : {"doors", "windows"})
            for (const json& o : r.List(key)) w.openings.push_back(ReadOpening(r, key, o, style));
        // Doors and windows were added one list after the other; the walk below and the one in
        // BuildWall both need a single order along the wall.
        std::sort(w.openings.begin(), w.openings.end(), [](const Opening& a, const Opening& b) { return a.at < b.at; });

        // Each opening must sit within one straight stretch, clear of the others.
        float segmentStart = 0.f;
        // Not reset between stretches, so each opening is visited once. With stretches of 4 m and
        // 3 m, a door at 5 stops the first inner loop and is then checked against 4 to 7.
        size_t o = 0;
        for (size_t s = 0; s + 1 < w.path.size(); ++s) {
            const float segmentEnd = segmentStart + glm::length(w.path[s + 1] - w.path[s]);
            for (; o < w.openings.size() && w.openings[o].at < segmentEnd; ++o) {
                const Opening& op = w.openings[o];
                const std::string what = std::string(op.kind == Opening::Kind::Door ? "door" : "window") + " at " +
                                         Num(op.at) + " m (" + Num(op.width) + " m wide)";
                // The 0.1 mm of slack absorbs float rounding, so an opening that ends exactly at a
                // corner still fits.
                if (op.start() < segmentStart - 1e-4f || op.end() > segmentEnd + 1e-4f)
                    r.Fail(what + " does not fit in the straight stretch from " + Num(segmentStart) + " to " +
                           Num(segmentEnd) + " m along the wall");
                // The sort makes the previous opening the nearest one on that side, even across a
                // corner. Openings that just touch pass.
                if (o > 0 && w.openings[o - 1].end() > op.start() + 1e-4f)
                    r.Fail(what + " overlaps the opening at " + Num(w.openings[o - 1].at) + " m");
                if (op.sill + op.height > w.height + 1e-4f)
                    r.Fail(what + " is " + Num(op.sill + op.height) + " m high, above the wall's " + Num(w.height) + " m");
                if (op.sill < 0.f) r.Fail(what + " has its sill below the floor");
            }
            segmentStart = segmentEnd;
        }
        // What is left starts no stretch: segmentStart is now the length of the whole wall, and an
        // opening placed exactly there counts as past the end.
        if (o < w.openings.size())
            r.Fail("opening at " + Num(w.openings[o].at) + " m lies past the wall's end (" + Num(segmentStart) + " m long)");
        plan.walls.push_back(std::move(w));
    }
}

// The room of a level whose floor holds the plan point, if any.
const Room* RoomAt(const HousePlan& plan, int level, Vec2 p) {
    // Edges count as inside, so a point on the edge shared by two rooms gives the one listed
    // first. The pointer leads into plan.rooms and lasts while that list is left alone.
    for (const Room& room : plan.rooms)
        if (room.level == level && p.x >= room.rect.x0 && p.x <= room.rect.x1 && p.y >= room.rect.z0 &&
            p.y <= room.rect.z1)
            return &room;
    return nullptr;
}

void ReadStairs(const Reader& house, HousePlan& plan) {
    const json& list = house.List("stairs");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        std::string label = "stairs " + std::to_string(i + 1);
        if (j.is_object() && j.contains("name") && j["name"].is_string()) label = "stairs " + Quote(j["name"].get<std::string>());
        Reader r(j, house.where() + ": " + label,
                 {"name", "from", "to", "start", "dir", "width", "run", "floor", "color", "rails"});
        Stairs s;
        s.name = r.Text("name", "Stairs" + std::to_string(i + 1));
        s.from = r.LevelOf("from", plan.levels);
        s.to = r.LevelOf("to", plan.levels);
        const Level& low = plan.levels[s.from];
        const Level& high = plan.levels[s.to];
        // Compares heights, not indices, because levels may be listed in any order. Equal heights
        // fail too, so a flight from a level to itself is refused and the rise below is above 0.
        if (high.y <= low.y) r.Fail("level " + Quote(high.name) + " is not above " + Quote(low.name));
        // The builder makes steps in proportion to the rise, so this also bounds how many boxes
        // one flight can produce.
        if (high.y - low.y > limits::kStairRise)
            r.Fail("a flight of " + Num(high.y - low.y) + " m, more than " + Num(limits::kStairRise) +
                   " m of steps between two levels");
        s.start = r.Point("start", r.Need("start"));
        const json& dir = r.Need("dir");
        // Flights run along an axis, which lets footprint describe them exactly with an upright
        // rectangle.
        static const std::pair<const char*, Vec2> kDirs[] = {{"+x", {1, 0}}, {"-x", {-1, 0}}, {"+z", {0, 1}}, {"-z", {0, -1}}};
        const auto d = std::find_if(std::begin(kDirs), std::end(kDirs),
                                    [&](const auto& k) { return dir.is_string() && dir.get<std::string>() == k.first; });
        if (d == std::end(kDirs)) r.Expected("dir", "one of \"+x\", \"-x\", \"+z\", \"-z\"", dir);
        s.dir = d->second;
        s.width = r.Number("width", s.width, true);
        s.run = r.Number("run", s.run, true);
        s.floor = r.Text("floor", s.floor);
        s.color = r.Tint("color", s.color);
        for (const json& side : r.List("rails")) {
            const std::string name = side.is_string() ? side.get<std::string>() : "";
            // The flags add up, so one list can name several sides, and naming a side twice
            // changes nothing.
            if (name == "left") s.railLeft = true;
            else if (name == "right") s.railRight = true;
            else if (name == "start") s.railStart = true;
            else r.Expected("rails", "sides \"left\", \"right\" or \"start\"", side);
        }
        // A rise of 3 m over a run of 4 m is about 36.9 degrees and passes; over 2.5 m it is about
        // 50.2 and fails.
        const float slope = glm::degrees(std::atan2(high.y - low.y, s.run));
        if (slope > kMaxStairSlope)
            r.Fail("too steep to walk: " + Num(slope) + " degrees (at most " + Num(kMaxStairSlope) +
                   "; make the run longer than " + Num(s.run) + " m)");
        // A flight must leave from a floor and arrive on one.
        const Vec2 bottom = s.start - s.dir * 0.05f;
        // Both points lie 5 cm beyond the flight. For start [2, 0], dir "+z" and run 4 they are
        // [2, -0.05] and [2, 4.05], so a room that stops right at the flight's end does not count
        // as a landing.
        const Vec2 top = s.start + s.dir * (s.run + 0.05f);
        if (!RoomAt(plan, s.from, bottom))
            r.Fail("its foot at " + PointText(s.start) + " stands in no room of " + Quote(low.name));
        if (!RoomAt(plan, s.to, top))
            r.Fail("its top at " + PointText(s.start + s.dir * s.run) + " lands in no room of " + Quote(high.name));
        // The well: open floor above the flight and open ceiling over it.
        const Rect well = s.footprint();
        // Goes through the rooms on both levels, as a well may cross several of them; each gets
        // the whole well, and Subtract keeps to the part that falls inside.
        for (Room& room : plan.rooms) {
            if (!room.rect.Overlaps(well)) continue;
            // Kept apart from room.holes, which the builder cuts through floor and ceiling alike.
            // The upper room loses floor only and the lower one ceiling only.
            if (room.level == s.to) room.floorHoles.push_back(well);
            if (room.level == s.from) room.ceilingHoles.push_back(well);
        }
        plan.stairs.push_back(std::move(s));
    }
}

void ReadRoofs(const Reader& house, HousePlan& plan, const Style& style) {
    const json& list = house.List("roofs");
    for (size_t i = 0; i < list.size(); ++i) {
        Reader r(list[i], house.where() + ": roof " + std::to_string(i + 1),
                 {"rect", "base", "rise", "overhang", "ridge", "color", "gableColor"});
        Roof roof;
        roof.rect = r.Area("rect", r.Need("rect"));
        // Has no default and may be 0 or negative, unlike the rise, which must be above 0.
        const json& base = r.Need("base");
        if (!base.is_number()) r.Expected("base", "the height of the eaves", base);
        roof.base = base.get<float>();
        roof.rise = r.Number("rise", roof.rise, true);
        roof.overhang = r.Number("overhang", roof.overhang);
        const std::string ridge = r.Text("ridge", "x");
        // Need cannot fail here: an absent key gives "x", which passes, so a bad value means the
        // key is present.
        if (ridge != "x" && ridge != "z") r.Expected("ridge", "\"x\" or \"z\"", r.Need("ridge"));
        roof.ridgeAlongX = ridge == "x";
        roof.color = r.Tint("color", roof.color);
        // Gables match the walls' style colour unless the roof names its own.
        roof.gableColor = r.Tint("gableColor", style.wallColor);
        plan.roofs.push_back(roof);
    }
}

}  // namespace

// Cuts the holes out one after another and returns pieces that do not overlap. A room [0, 0, 10,
// 8] with a hole [4, 3, 6, 5] gives [0, 0, 10, 3], [0, 5, 10, 8], [0, 3, 4, 5] and [6, 3, 10, 5]:
// 76 square metres, the room's 80 less the hole's 4. Without holes the rectangle comes back whole;
// a hole that covers it leaves an empty list.
std::vector<Rect> Subtract(const Rect& r, const std::vector<Rect>& holes) {
    std::vector<Rect> pieces{r};
    for (const Rect& h : holes) {
        std::vector<Rect> next;
        for (const Rect& p : pieces) {
            if (!p.Overlaps(h)) {
                next.push_back(p);
                continue;
            }
            // Bands south and north of the hole run the full width; west and east fill between.
            const float z0 = std::max(p.z0, h.z0), z1 = std::min(p.z1, h.z1);
            // A side the hole reaches or passes gets no piece, so holes may stick out of the
            // rectangle; z0 and z1 are clamped to keep the west and east pieces within it.
            if (p.z0 < h.z0) next.push_back({p.x0, p.z0, p.x1, h.z0});
            if (h.z1 < p.z1) next.push_back({p.x0, h.z1, p.x1, p.z1});
            if (p.x0 < h.x0) next.push_back({p.x0, z0, h.x0, z1});
            if (h.x1 < p.x1) next.push_back({h.x1, z0, p.x1, z1});
        }
        // The next hole is cut from these pieces, not from the full rectangle, so holes that
        // overlap one another are handled too.
        pieces = std::move(next);
    }
    // Drops slivers under 0.1 mm, which rounding can leave where a hole almost meets an edge.
    std::erase_if(pieces, [](const Rect& p) { return p.width() < 1e-4f || p.depth() < 1e-4f; });
    return pieces;
}

// Takes the near left and far right corners of the flight. Start [2, 0], dir "+z", width 1 and run
// 4 give [1.5, 0] and [2.5, 4]. For other directions the corners come out in another order, hence
// the min and max.
Rect Stairs::footprint() const {
    const Vec2 side(dir.y, -dir.x);  // to the right, walking up
    const Vec2 a = start - side * (width * 0.5f);
    const Vec2 b = start + side * (width * 0.5f) + dir * run;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The file name serves the messages alone. The plan is local until returned, so a LoadError on the
// way leaves no half-read plan behind.
HousePlan ReadHousePlan(const json& house, const std::string& file) {
    Reader r(house, file + ": house", {"name", "style", "levels", "rooms", "walls", "stairs", "roofs"});
    HousePlan plan;
    plan.name = r.Text("name", plan.name);
    const Style style = ReadStyle(r, plan);
    ReadLevels(r, plan);
    ReadRooms(r, plan, style);
    ReadWalls(r, plan, style);
    ReadStairs(r, plan);
    ReadRoofs(r, plan, style);
    return plan;
}

}  // namespace engine::greybox
