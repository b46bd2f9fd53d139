// Content a modder (or a mutating fuzzer) could write: numbers past every range,
// nesting past any stack, templates that multiply, values the physics cannot
// hold. Each is refused with one line naming the file, the place and what was
// expected, and nothing crashes or runs on for minutes.
#include "../core/TestBehaviours.h"

#include "engine/anim/internal/AnimFile.h"
#include "engine/core/Layers.h"
#include "engine/data/ContentLimits.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/testing/Harness.h"
#include "engine/ui/SpriteCache.h"
#include "tests/support/Loaded.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace engine;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// Nested(3) is "[[[1]]]". The brackets balance, so depth is the only thing wrong with the text.
std::string Nested(size_t depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// A chain of templates, each holding `copies` of the next.
std::map<std::string, std::string> TemplateChain(int length, int copies) {
    std::map<std::string, std::string> files;
    files["templates/T0.json"] = R"({"name": "Leaf"})";
    // T0 is the leaf and each later file points back to the one before it, so the entry point is
    // T(length - 1). TemplateChain(8, 10) opened at T7 asks for 1 + 10 + ... + 10^7, that is
    // 11,111,111 objects, from eight small files.
    for (int i = 1; i < length; ++i) {
        std::string children;
        for (int c = 0; c < copies; ++c)
            children += std::string(c ? "," : "") + R"({"template": "T)" + std::to_string(i - 1) + R"("})";
        files["templates/T" + std::to_string(i) + ".json"] = R"({"name": "N", "children": [)" + children + "]}";
    }
    return files;
}

// One scene that has to be refused. The text in what doubles as the test's name, so two cases must
// still differ once everything but letters and digits has become an underscore.
struct HostileCase {
    const char* what;
    std::string scene;
    std::map<std::string, std::string> files;  // more content, by path under the content folder
    std::vector<std::string> mentions;         // every piece the one error line must name
};

class HostileSceneTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSceneTest, IsRefusedWithOneLine) {
    TempDir content;
    for (const auto& [path, text] : GetParam().files) content.Write(path, text);
    Resources resources(content.path());
    auto parsed = Prefab::ParseSceneText(GetParam().scene, "hostile.json", "hostile", resources);
    ASSERT_FALSE(parsed) << GetParam().what;
    const std::string& line = parsed.error();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The bound does not grow with the input: the deep-nesting scene is over 200,000 bytes, so a
    // message that echoed it would fail here.
    EXPECT_LT(line.size(), 600u) << line;
    for (const std::string& m : GetParam().mentions) EXPECT_NE(line.find(m), std::string::npos) << "missing '" << m << "' in: " << line;
}

std::vector<HostileCase> HostileCases() {
    const std::string deepField = R"({"objects":[{"name":"A","components":[{"type":"AllFields","where":)" + Nested(100000) + "}]}]}";
    // The line break puts the bad number on the second line, and the case expects "Big.json:2:",
    // so the message has to name the template and not the scene that uses it.
    std::map<std::string, std::string> hugeTemplate = {{"templates/Big.json", "{\"name\": \"B\",\n \"position\": [0, 1e400, 0]}"}};
    std::map<std::string, std::string> multiplying = TemplateChain(8, 10);
    // The size of a number decides which check a row is for. 1e400 is past the largest double,
    // about 1.8e308; 1e39 and 1e300 are good doubles but past the largest float, about 3.4e38;
    // 1e36 fits a float and is refused only for where it puts a collider or how large it makes it.
    return {
        // Numbers and nesting the JSON readers cannot be trusted with.
        {"number beyond a double", R"({"objects":[{"name":"A","position":[1e400,0,0]}]})", {}, {"hostile.json:1:", "beyond the range of a double"}},
        {"number beyond a double in a template", R"({"objects":[{"template":"Big"}]})", hugeTemplate, {"Big.json:2:", "beyond the range of a double"}},
        {"integer beyond 64 bits", "{\"objects\":[\n{\"name\":\"A\",\"position\":[123456789012345678901234567890,0,0]}]}", {}, {"hostile.json:2:", "64 bits"}},
        {"nesting past any stack", deepField, {}, {"hostile.json:1:", "deeper than"}},
        // Settings are checked as the file is read, like every other field.
        {"gravity not numbers", R"({"settings":{"physics":{"gravity":["down",0,0]}}})", {}, {"hostile.json", "physics.gravity", "3 numbers"}},
        {"fog the wrong way round", R"({"settings":{"render":{"fog":{"start":30,"end":5}}}})", {}, {"hostile.json", "render.fog", "start < end"}},
        {"ambient not a colour", R"({"settings":{"render":{"ambient":"dark"}}})", {}, {"hostile.json", "render.ambient", "colour"}},
        {"cell size out of range", R"({"settings":{"navigation":{"cellSize":0}}})", {}, {"hostile.json", "cellSize", "between"}},
        {"unknown settings key", R"({"settings":{"weather":{}}})", {}, {"hostile.json", "\"weather\"", "navigation, physics, render"}},
        // Numbers beyond the float range, which would become infinities and NaN poses.
        {"float field beyond a float", R"({"objects":[{"name":"A","components":[{"type":"AllFields","speed":1e39}]}]})", {}, {"\"A\"", "\"speed\"", "float range"}},
        {"vector field beyond a float", R"({"objects":[{"name":"A","components":[{"type":"AllFields","where":[0,-1e300,0]}]}]})", {}, {"\"where\"", "float range"}},
        {"gravity beyond a float", R"({"settings":{"physics":{"gravity":[0,-1e300,0]}}})", {}, {"physics.gravity"}},
        // Places and sizes the physics cannot hold.
        {"collider placed far away", R"({"objects":[{"name":"A","position":[1e36,0,0],"colliders":[{"shape":"box"}]}]})", {}, {"\"A\"", "\"position\"", "between"}},
        {"collider scaled huge", R"({"objects":[{"name":"A","scale":[1e36,1,1],"colliders":[{"shape":"box"}]}]})", {}, {"\"A\"", "\"scale\""}},
        // Work that a few small files multiply.
        {"templates each holding the next", R"({"objects":[{"template":"T99"}]})", TemplateChain(100, 1), {"T", "nested deeper than"}},
        {"templates that multiply", R"({"objects":[{"template":"T7"}]})", multiplying, {"T", "objects"}},
        {"objects nested past the budget", R"({"objects":[)" + [] {
             std::string s;
             // Each pass opens an object and its children array, two levels of brackets, so 150
             // passes put 300 around the leaf. The second loop closes as many, which keeps the
             // text valid JSON.
             for (int i = 0; i < 150; ++i) s += R"({"name":"N","children":[)";
             s += R"({"name":"Leaf"})";
             for (int i = 0; i < 150; ++i) s += "]}";
             return s;
         }() + "]}",
         {}, {"hostile.json", "deeper than"}},
        {"stairs a kilometre high", R"({"house":{"levels":[{"name":"G","y":0},{"name":"Top","y":1000}],
            "rooms":[{"name":"A","level":"G","rect":[0,0,10,10]},{"name":"B","level":"Top","rect":[0,0,2000,10]}],
            "stairs":[{"from":"G","to":"Top","start":[1,1],"dir":"+x","run":1500}]}})", {}, {"hostile.json", "more than 100 m"}},
        {"house wall beyond reach", R"({"house":{"levels":[{"name":"G","y":0}],
            "rooms":[{"name":"A","level":"G","rect":[0,0,1e30,10]}]}})", {}, {"hostile.json", "rect"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSceneTest, ::testing::ValuesIn(HostileCases()), [](const auto& info) {
    std::string n = info.param.what;
    // Test names may hold only letters, digits and underscores, so "fog the wrong way round"
    // becomes "fog_the_wrong_way_round". The cast is needed because isalnum is undefined for a
    // negative char.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(HostileContent, TroublesAreFoundAtTheirLineOutsideStringsAndComments) {
    struct Case {
        std::string text;
        bool trouble;
        size_t byte;
    };
    // The byte counts from 0: in "[1, 1e309]" the bad number starts at 4, and the first bracket
    // too many sits at index kJsonDepth. The integer rows stand on the edges: 18446744073709551615
    // and -9223372036854775808 are the last values 64 bits hold, and one step further is trouble.
    const Case cases[] = {
        {"[1e308, -1.5e308, 18446744073709551615, -9223372036854775808]", false, 0},
        {"[\"1e400\", \"[[[[\"] // 1e400\n/* 99999999999999999999999 */", false, 0},
        {"[1, 1e309]", true, 4},
        {"[18446744073709551616]", true, 1},
        {"[-9223372036854775809]", true, 1},
        {Nested(limits::kJsonDepth), false, 0},
        {Nested(limits::kJsonDepth + 1), true, static_cast<size_t>(limits::kJsonDepth)},
        {"{\"a\\\"[[[\": 1}", false, 0},
    };
    for (const Case& c : cases) {
        auto found = FindJsonTrouble(c.text);
        EXPECT_EQ(found.has_value(), c.trouble) << c.text.substr(0, 80);
        // The EXPECT above does not stop the test, so found may be empty here even when trouble
        // was expected, and reading it then would be undefined.
        if (found && c.trouble) {
            EXPECT_EQ(found->byte, c.byte) << found->what;
        }
    }
}

TEST(HostileContent, DescriptionsOfDeepOrLongValuesStayShort) {
    nlohmann::json deep = 1;
    // Each pass wraps the value so far in one more array. Moving it avoids copying the whole nest
    // every time, which would take longer with each pass and recurse ever deeper.
    for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
    EXPECT_LE(DescribeJson(deep).size(), 60u);
    // One key of 1,048,576 bytes tests length where the value above tests depth, and does so
    // through the ordered kind of JSON value.
    nlohmann::ordered_json long_key = {{std::string(1 << 20, 'k'), 1}};
    EXPECT_LE(DescribeJson(long_key).size(), 60u);
}

TEST(HostileContent, AnimationFilesRefuseNumbersAndNestingTheyCannotHold) {
    for (const std::string& text : {std::string("{\"speed\": 1e400}"), Nested(100000), std::string("[99999999999999999999999]")})
        EXPECT_THROW(animfile::Parse(text), animfile::FormatError) << text.substr(0, 40);
    // 1e39 fits a double, so Parse accepts it; the error comes only when Number is asked for it,
    // as it is past the float range.
    const animfile::Json beyond = animfile::Parse("{\"speed\": 1e39}");
    EXPECT_THROW(animfile::Number(beyond["speed"], "\"speed\""), animfile::FormatError);
}

TEST(HostileContent, LayersFileNestedPastTheStackIsReportedNotFollowed) {
    TempDir content;
    content.Write("layers.json", "[\"Mine\", " + Nested(100000) + "]");
    // Has to be in place before Resources is built, because layers.json is read and the error
    // logged in that constructor.
    LogCapture log;
    Resources resources(content.path());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("layers.json:1:"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("deeper than"), std::string::npos) << log.errors[0];
}

TEST(HostileContent, PhysicsHoldsCollidersABehaviourPutsFarAway) {
    Harness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[
        {"name":"Floor","position":[0,-0.5,0],"colliders":[{"shape":"box","size":[20,1,20]}]},
        {"name":"Far","position":[3,0,0],"colliders":[{"shape":"box"}]},
        {"name":"Ball","position":[-3,0,0],"colliders":[{"shape":"sphere","radius":0.5}]}]})")));
    h.Step();
    // What a runaway behaviour could do in one frame.
    h.Find("Far")->transform().SetPosition({1e36f, -1e36f, 1e36f});
    // The values fit a float, whose limit is about 3.4e38, but their squares do not, so a squared
    // length worked out from them becomes infinite. They are set on the transform, past the checks
    // made on scene files.
    h.Find("Ball")->transform().SetLocalScale({1e36f, 1e36f, 1e36f});
    h.Step(3);
    Physics& physics = Physics::Of(h.world());
    // The ray goes from y 5 down to y -5 and the sphere reaches down to y -1, so both must still
    // meet the floor placed around y -0.5.
    EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
    EXPECT_TRUE(physics.CheckSphere({0, 0, 0}, 1.f));
}

TEST(HostileContent, APictureTooLargeToHoldIsNotDecoded) {
    TempDir content;
    // A PNG header claiming 10,000 x 10,000 pixels and nothing behind it.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0x27, 0x10, 0, 0, 0x27, 0x10, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    // PNG sizes are big-endian, so 0, 0, 0x27, 0x10 is 0x2710, or 10,000. At four bytes a pixel
    // the picture would need 400 MB. The stream is a temporary, closed at the end of this
    // statement, so the file is complete before the cache opens it.
    std::ofstream(content.path() / "huge.png", std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    LogCapture log;
    SpriteCache sprites(content.path());
    EXPECT_EQ(sprites.Get("huge.png"), nullptr);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("10000 x 10000"), std::string::npos) << log.warnings[0];
}

TEST(HostileContent, AWalkableAreaFarWiderThanAnyLevelIsRefusedQuickly) {
    LogCapture log;
    Harness h;
    // The two walkable boxes are small but lie 180,000 apart, so it is the area spanning both that
    // grows too large. The load itself succeeds, and the refusal is looked for in the log.
    ASSERT_TRUE(Loaded(h.LoadSceneJson(R"({"objects":[
        {"name":"West","position":[-90000,0,0],"colliders":[{"shape":"box","size":[4,1,4]}],"components":[{"type":"NavMeshStatic"}]},
        {"name":"East","position":[90000,0,0],"colliders":[{"shape":"box","size":[4,1,4]}],"components":[{"type":"NavMeshStatic"}]}]})")));
    bool said = false;
    for (const std::string& e : log.errors) said = said || e.find("cells along a side") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
