// The keypads, the code door and the safe: codes typed key by key, the last
// keys counting whatever came before, and the doors they open.
#include "engine/core/GameObject.h"
#include "engine/core/Primitives.h"
#include "engine/text/TextMesh.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"
#include "game/world/codelock/CodeDoors.h"
#include "game/world/codelock/KeypadButtons.h"
#include "DoorScene.h"
#include "tests/game/GameHarness.h"
#include "tests/support/Loaded.h"

#include <string>

namespace game {
namespace {

using doortest::Click;
using doortest::Player;
using doortest::Scene;

// Ten keys "Key0".."Key9" of the given type, a metre in front of the player.
std::string Keys(const std::string& type) {
    std::string keys;
    for (int d = 0; d <= 9; ++d) {
        const std::string n = std::to_string(d);
        // The separator goes before each key but the first, so the ten objects join into one
        // string that can stand as a single entry in Scene's list. Key3, for instance, sits at x =
        // 0.3 and carries NameB "3".
        keys += std::string(d ? ",\n" : "") + R"({"name": "Key)" + n + R"(", "position": [)" + std::to_string(0.1f * d) +
                R"(, 1, 1], "components": [{"type": ")" + type + R"(", "NameB": ")" + n + R"("}]})";
    }
    return keys;
}

// A small scene of keys in reach, with its own harness so counts start at zero.
class Keypad {
public:
    // Keys are clicked strictly in order, and each character must be a digit, because Key looks up
    // an object by that name.
    void TypeKeys(const std::string& digits) {
        for (char c : digits) Click(h, Key(c));
    }
    // The lookup asks for the base class, so the same helper serves scenes built from CODE and
    // from CODE2 keys. It dereferences what it finds, so the scene has to be loaded first.
    KeypadButton& Key(char digit) {
        return *h.Find(std::string("Key") + digit)->GetComponent<KeypadButton>();
    }
    bool RendererOn(const char* name) {
        return h.Find(name)->GetComponent<engine::MeshRenderer>()->enabled();
    }
    gametest::GameHarness h;
};

class DoorCodeScene : public Keypad {
public:
    // ASSERT_TRUE needs a function returning void. When it fails it leaves Load, not the test that
    // called it.
    void Load() {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
            {Player(0.f), Keys("CODE"),
             R"({"name": "CodeColorRed", "mesh": {"shape": "sphere"}})",
             R"({"name": "CodeColorGreen", "mesh": {"shape": "sphere"}})",
             R"({"name": "CodeDoor", "position": [0, 0, 2], "components": [{"type": "DoorCode", "Angle": 90}]})"}))));
        h.Step();
    }
    DoorCode& Door() { return *h.Find("CodeDoor")->GetComponent<DoorCode>(); }
};

struct CodeCase {
    const char* typed;
    bool opens;
    const char* tail;  // what the keypad holds afterwards
};

TEST(DoorCodeTest, TheLastFourKeysCountWhateverCameBefore) {
    const CodeCase cases[] = {
        {"4821", true, "4821"},
        {"94821", true, "4821"},
        {"1234", false, "1234"},
        {"123456789", false, "6789"},  // the keypad keeps four keys
        {"482", false, "482"},
        // After the code the key that completed it only beeps; the others type on.
        {"48214821", true, "1482"},
    };
    // Each case gets its own scene, but the typed keys live in static variables that outlast it.
    // Without the reset, "482" would follow the "6789" of the case before and read "9482". The
    // code is set after the reset and before the scene loads.
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.typed);
        game::ResetProcessState();
        VariblesGlobal::CODEnumberGenerate = "4821";
        DoorCodeScene k;
        k.Load();
        EXPECT_FALSE(k.RendererOn("CodeColorGreen"));
        k.TypeKeys(c.typed);
        // For "48214821" the first four keys open the lock, then 4, 8 and 2 push the held keys to
        // "8214", "2148" and "1482". The last 1 completed the code earlier, so it leaves them
        // alone.
        EXPECT_EQ(VariblesGlobal::CODEnumber, c.tail);
        // Every key press beeps, including one that types nothing, while the opening sound comes
        // once at most.
        EXPECT_EQ(k.h.CreatedCount("Sound/soundBeep"), std::string(c.typed).size());
        EXPECT_EQ(k.h.CreatedCount("Sound/openCode"), c.opens ? 1u : 0u);
        EXPECT_EQ(k.RendererOn("CodeColorGreen"), c.opens);
        EXPECT_EQ(k.RendererOn("CodeColorRed"), !c.opens);
        EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, c.opens ? "OPEN" : "CLOSE");
    }
}

TEST(DoorCodeTest, KeysTypedInAnEarlierChapterCountAndTheDoorWaitsForTheCode) {
    VariblesGlobal::CODEnumberGenerate = "4821";
    // Set before Load, so the test also shows that loading a scene leaves the held keys as they
    // were.
    VariblesGlobal::CODEnumber = "948";  // nothing clears it between chapters
    DoorCodeScene k;
    k.Load();
    Click(k.h, k.Door());
    EXPECT_FALSE(k.Door().Open);
    EXPECT_EQ(k.h.CreatedCount("Sound/SoundDoor2"), 0u);  // not even a rattle

    k.TypeKeys("21");  // "94821": the last four are the code
    EXPECT_EQ(VariblesGlobal::CODEnumberGenerateOpen, "OPEN");
    Click(k.h, k.Door());
    EXPECT_TRUE(k.Door().Open);
    doortest::ExpectLocalAngles(k.h.Find("CodeDoor")->transform(), {0, 90, 0});
    Click(k.h, k.Door());
    EXPECT_FALSE(k.Door().Open);
    // One sound for opening and one for closing; the refused click at the start added none. The
    // code stays accepted, so the door can be shut without typing again.
    EXPECT_EQ(k.h.CreatedCount("Sound/SoundDoor2"), 2u);
}

TEST(DoorCodeTest, AKeyHeldTooLongOrLetGoOutOfReachTypesNothing) {
    VariblesGlobal::CODEnumberGenerate = "4821";
    DoorCodeScene k;
    k.Load();
    KeypadButton& key = k.Key('4');
    const float rest = key.PositionX;
    // Press and release are called separately here, instead of through Click, so that time can
    // pass or the player can move between them.
    key.OnPointerDown();
    EXPECT_FLOAT_EQ(k.h.Find("Key4")->transform().position().x, rest + KeypadButton::kSink);
    k.h.StepSeconds(0.4);
    key.OnPointerUp();
    // Held for 0.4 s, the key springs back to its resting x but neither beeps nor adds its digit.
    EXPECT_FLOAT_EQ(k.h.Find("Key4")->transform().position().x, rest);
    EXPECT_EQ(VariblesGlobal::CODEnumber, "");
    EXPECT_EQ(k.h.CreatedCount("Sound/soundBeep"), 0u);

    // A quick release out of reach leaves the key in until its next release.
    key.OnPointerDown();
    // Key4 stands at z = 1, so this puts the player about 9 m away from it before the release.
    k.h.Find("FPSController")->transform().SetPosition({0, 0, 10});
    key.OnPointerUp();
    EXPECT_FLOAT_EQ(k.h.Find("Key4")->transform().position().x, rest + KeypadButton::kSink);
    EXPECT_EQ(VariblesGlobal::CODEnumber, "");
}

class TwoDigitLockScene : public Keypad {
public:
    void Load() {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
            {Player(0.f), Keys("CODE2"),
             R"({"name": "BindNN1text", "components": [{"type": "TextMesh", "text": "-"}]})",
             R"({"name": "BindNN2text", "components": [{"type": "TextMesh", "text": "-"}]})",
             R"({"name": "Door_Boole_Cube_N2", "position": [1, 0, 5]})"}))));
        h.Step();
    }
    std::string Display(const char* name) { return h.Find(name)->GetComponent<engine::TextMesh>()->text; }
};

TEST(TwoDigitLockTest, OpensOnceAndTheDisplayShowsTheLastTwoKeys) {
    VariblesGlobal::CODEnumberGenerate2 = "57";
    TwoDigitLockScene k;
    k.Load();
    k.TypeKeys("5");
    // The first display shows the key before last, with "#" in its place while there is only one
    // key. Typing 5 then 7 gives "#" and "5", then "5" and "7".
    EXPECT_EQ(k.Display("BindNN1text"), "#");  // nothing typed before in this run of the game
    EXPECT_EQ(k.Display("BindNN2text"), "5");
    k.TypeKeys("7");
    EXPECT_EQ(k.Display("BindNN1text"), "5");
    EXPECT_EQ(k.Display("BindNN2text"), "7");
    EXPECT_EQ(VariblesGlobal::Achievement7, 1);
    EXPECT_EQ(k.h.CreatedCount("Sound/openCode"), 1u);
    const engine::Transform& door = k.h.Find("Door_Boole_Cube_N2")->transform();
    // Opening moves the door along x from its starting 1 by kDoorSlide and also turns it a
    // quarter.
    EXPECT_NEAR(door.position().x, 1 + CODE2::kDoorSlide, 1e-5f);
    doortest::ExpectLocalAngles(door, {0, 90, 0});

    // The 7 only beeps now; the 5 still types, and "57" again opens nothing.
    k.TypeKeys("757");
    EXPECT_EQ(k.Display("BindNN1text"), "7");
    EXPECT_EQ(k.Display("BindNN2text"), "5");
    EXPECT_EQ(VariblesGlobal::CODEnumber2, "75");
    EXPECT_EQ(k.h.CreatedCount("Sound/openCode"), 1u);
    EXPECT_EQ(k.h.CreatedCount("Sound/soundBeep"), 5u);
    // The door has still moved by a single slide, so the extra keys did not shift it again.
    EXPECT_NEAR(door.position().x, 1 + CODE2::kDoorSlide, 1e-5f);
}

TEST(DoorSafeTest, NeedsTheScrewdriverAndOpensAndClosesWithIt) {
    // The hint is given a known text here, so the comparison below checks for a real message.
    VariblesGlobalText::Text12 = "You need something sharp to break the safe. \nA screwdriver will do.";
    gametest::GameHarness h;
    ASSERT_TRUE(Loaded(h.LoadSceneJson(Scene(
        {Player(0.f), R"({"name": "Canvas"})",
         R"({"name": "Safe", "position": [0, 0, 2], "rotation": [0, 10, 0],
             "components": [{"type": "DoorSafe", "Angle": 100, "Sx": 0.1, "Sz": -0.2}]})"}))));
    h.Step();
    DoorSafe& safe = *h.Find("Safe")->GetComponent<DoorSafe>();
    const engine::Transform& t = h.Find("Safe")->transform();
    Click(h, safe);
    EXPECT_FALSE(safe.Open);
    EXPECT_EQ(VariblesGlobal::infoboxText, VariblesGlobalText::Text12);

    // The tool is selected once and serves for both opening and closing.
    VariblesGlobal::SelectObject = DoorSafe::kTool;
    Click(h, safe);
    EXPECT_TRUE(safe.Open);
    // Angle is added to the scene's own rotation, 10 + 100 = 110, and Sx and Sz to its position,
    // so (0, 0, 2) becomes (0.1, 0, 1.8). Closing must bring back both exactly, or the safe would
    // drift with each use.
    doortest::ExpectLocalAngles(t, {0, 110, 0});
    EXPECT_NEAR(glm::distance(t.position(), engine::Vec3(0.1f, 0.f, 1.8f)), 0.f, 1e-5f);
    Click(h, safe);
    EXPECT_FALSE(safe.Open);
    doortest::ExpectLocalAngles(t, {0, 10, 0});
    EXPECT_NEAR(glm::distance(t.position(), engine::Vec3(0.f, 0.f, 2.f)), 0.f, 1e-5f);
    // Only the two clicks made with the tool sound; the refused one is silent.
    EXPECT_EQ(h.CreatedCount("Sound/safeclick"), 2u);
}

}  // namespace
}  // namespace game
