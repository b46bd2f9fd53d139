// The names a chapter's settings make the game look up: each setting that
// names something, or switches a step that looks something up, shows in the
// declarations the content lint holds the scene against.
#include "engine/core/Lookups.h"
#include "game/core/ChapterSettings.h"
#include "game/enemies/GrandmotherRoute.h"
#include "game/items/ToolFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace game {
namespace {

// Each declaration as "kind name", with a "?" in front of optional ones.
class Recorder : public engine::LookupBinder {
public:
    // A set, so neither the order of declarations nor a name declared twice matters to the
    // comparison.
    std::set<std::string> seen;

protected:
    // Builds the entry from left to right: the optional mark, the kind, the owner with a dot if
    // there is one, then the name. The expected sets below have to be spelled the same way.
    void Declare(engine::LookupKind kind, std::string_view owner, std::string_view name, bool optional) override {
        std::string entry = std::string(optional ? "?" : "") + engine::ToString(kind) + " ";
        if (!owner.empty()) entry += std::string(owner) + ".";
        seen.insert(entry + std::string(name));
    }
};

// Takes the word from the same ToString the recorder uses, so renaming a kind cannot set the two
// sides apart.
std::string Kind(engine::LookupKind kind) { return engine::ToString(kind); }

struct LookupCase {
    const char* what;
    std::function<void(engine::LookupBinder&)> declare;
    std::set<std::string> expected;  // as the recorder writes them
};

TEST(ChapterLookups, FollowTheSettings) {
    const std::string object = Kind(engine::LookupKind::Object) + " ", tag = Kind(engine::LookupKind::Tag) + " ",
                      sound = Kind(engine::LookupKind::Sound) + " ", tpl = Kind(engine::LookupKind::Template) + " ";
    // Turns a change to the default values into a declare function. The change is captured by copy
    // because the returned function is called after this one has ended; each call starts from
    // fresh settings.
    auto settings = [](auto change) {
        return [change](engine::LookupBinder& l) {
            ChapterSettings s;
            change(s.values);
            s.Lookups(l);
        };
    };
    auto route = [](auto change) {
        return [change](engine::LookupBinder& l) {
            GrandmotherRoute r;
            change(r);
            r.Lookups(l);
        };
    };
    // RedCabel2 is the concrete cable that gets built, while the changes below see it as a
    // CableFixture.
    auto cable = [](auto change) {
        return [change](engine::LookupBinder& l) {
            RedCabel2 c;
            change(c);
            c.Lookups(l);
        };
    };
    const LookupCase cases[] = {
        {"default chapter", settings([](ChapterValues&) {}), {"?" + object + "PanelBlock"}},
        {"blocker kept", settings([](ChapterValues& v) { v.introBlocker = "kept"; }), {}},
        {"chapter 2",
         settings([](ChapterValues& v) {
             // With the blocker kept there is no PanelBlock lookup, as the case above shows, so
             // the expected set holds just the names this chapter adds.
             v.introBlocker = "kept";
             v.removedIfGame1Final = {"TrapfbxPromo"};
             v.meatObject = "gm_meat";
             // One switch that brings two lookups: the dog object and its voice.
             v.dogBarks = true;
         }),
         {object + "TrapfbxPromo", object + "gm_meat", object + "DogGrandPa", sound + "sound/soundDogVoice"}},
        {"cell doors", settings([](ChapterValues& v) {
             v.introBlocker = "kept";
             v.cellDoorPairs = {"DoorTurma11", "DoorTurma21"};
         }),
         {object + "DoorTurma11", object + "DoorTurma21"}},
        {"no route", route([](GrandmotherRoute&) {}), {}},
        {"named route", route([](GrandmotherRoute& r) {
             // table45 is both the first target and a point of the route, yet it stands once in
             // the expected set because the recorder merges repeats.
             r.firstTarget = "table45";
             r.points = {"GM_CAR", "table45"};
         }),
         {object + "table45", object + "GM_CAR"}},
        {"spawn-spot route", route([](GrandmotherRoute& r) { r.spawnPoints = true; }), {tag + "SpawnGrandMa"}},
        // Every cable, like every clickable, measures its reach from the player.
        {"bare cable", cable([](CableFixture&) {}), {object + "FPSController"}},
        {"New Year cable", cable([](CableFixture& c) {
             // This switch names nothing itself; it is what brings the UI/infobox template into
             // the expected set.
             c.cutSaysCamerasOff = true;
             c.cutSound = "sound/SoundElectricalReset";
         }),
         {object + "FPSController", tpl + "UI/infobox", sound + "sound/SoundElectricalReset"}},
        {"lamp and sliding doors", cable([](CableFixture& c) {
             // Another switch without a name of its own: it accounts for CodeDoorGreen, while
             // cutSlides names its door directly.
             c.lampInScene = true;
             c.cutSlides = {"DoorTurma22yy11"};
         }),
         {object + "FPSController", object + "CodeDoorGreen", object + "DoorTurma22yy11"}},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        c.declare(r);
        // The whole sets are compared, so a lookup too many fails just as one too few does.
        EXPECT_EQ(r.seen, c.expected);
    }
}

}  // namespace
}  // namespace game
