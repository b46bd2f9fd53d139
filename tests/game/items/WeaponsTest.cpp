// The guns, the pistol's assembly and the firecracker, on the game's own
// templates: a shot takes one from the held gun's counter and sends a bullet
// off with that gun's force; the bench makes the pistol from two parts once;
// a thrown firecracker bangs 5 s later and calls both adults to the blast.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/VariblesGlobal.h"
#include "game/enemies/HumanMa.h"
#include "game/enemies/HumanPa.h"
#include "game/enemies/Noise.h"
#include "game/items/weapons/Firecracker.h"
#include "game/items/weapons/IcoShoot.h"
#include "game/items/weapons/PistolParts.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/game/GameHarness.h"
#include "tests/game/enemies/GrandmaStage.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using VG = VariblesGlobal;
using Texts = VariblesGlobalText;

// The player at the origin looking along +Z, the camera and the muzzle in
// front of it, the HUD canvases with the bullet counter, on a wooden floor.
constexpr const char* kRoom = R"(
    {"name": "Floor", "position": [0, -0.1, 0], "colliders": [{"shape": "box", "size": [60, 0.2, 60]}]},
    {"name": "FPSController", "tag": "Player", "position": [0, 0.9, 0],
     "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.35}]},
    {"name": "FirstPersonCharacter", "position": [0, 1.6, 0]},
    {"name": "BulletPos", "position": [0, 1.5, 0.7]},
    {"name": "Canvas", "children": [{"name": "IcoBulletText", "components": [{"type": "Text"}]}]},
    {"name": "ChapterCanvas"})";

// The fixture puts each test's own objects into the shared room and then drives the game code
// directly, through Shoot, DropPitard or Click. Results are read from the static counters and
// texts in VariblesGlobal, from the harness's record of created objects and from the scene itself.
// SetUp fills the message texts first, so a popup can be recognised by its text. Load must come
// before any lookup, since it builds the scene and runs its first frame.
class Weapons : public ::testing::Test {
protected:
    void SetUp() override {
        Texts::Text1 = "No more bullets.";
        Texts::Text9 = "You found the first part of the stun gun.";
        Texts::Text10 = "You found the second part of the stun gun. Assemble it it on the workbench.";
        Texts::Text11 = "Find two parts of the gun and assemble them on the workbench.";
    }
    // The argument is a list of JSON objects without outer brackets or a leading comma. It must
    // not be empty, because the comma after kRoom would then end the array.
    void Load(const std::string& objects) {
        ASSERT_TRUE(Loaded(h.LoadSceneJson(std::string(R"({"objects": [)") + kRoom + "," + objects + "]}", "game")));
        h.Step();
        // The canvas is a static pointer into the scene, so it has to be set again after each
        // load. The bench test checks that popups hang under it.
        VG::_Canvas = h.Find("ChapterCanvas");
    }
    // A missing object throws with its name, so a test stops with a readable message and callers
    // can use the reference without a null check.
    engine::GameObject& Obj(const std::string& name) {
        engine::GameObject* go = h.FindAny(name);
        if (!go) throw std::runtime_error("no object \"" + name + "\"");
        return *go;
    }
    template <class T>
    T& Behaviour(const std::string& name) {
        // The component is dereferenced unchecked: the named object must carry a T.
        return *Obj(name).GetComponent<T>();
    }
    // Calls the pointer handlers on the object's behaviours directly, so neither the screen
    // position nor the pointer routing plays a part. The frame between press and release mimics a
    // real click. The object is looked up again for the release, so one that vanished after the
    // press makes Obj throw.
    void Click(const std::string& name) {
        for (const auto& c : Obj(name).components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->OnPointerDown();
        h.Step();
        for (const auto& c : Obj(name).components())
            if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) b->OnPointerUp();
        h.Step();
    }
    std::string Counter() { return Obj("IcoBulletText").GetComponent<engine::Text>()->text; }
    // Searches the creation record from the newest entry back, so with several bullets the latest
    // shot is returned; nullptr when none was recorded.
    engine::GameObject* LastBullet() {
        for (auto it = h.created().rbegin(); it != h.created().rend(); ++it)
            if (it->path == "bullet") return it->object.Get();
        return nullptr;
    }

    gametest::GameHarness h;
};

// ---------------------------------------------------------------- shooting

TEST_F(Weapons, EachGunSpendsItsOwnCounterAndShootsWithItsForce) {
    // Each row points at the counter its gun must spend, so one loop body can set and check either
    // of them.
    const struct {
        const char* held;
        int* counter;
        const char* sound;
        float force;
    } guns[] = {
        {"Pistol", &VG::Ammo, "Sound/electricsound", IcoShoot::kPistolForce},
        {"GunSMG", &VG::Ammo2, "Sound/SoundAirGun", IcoShoot::kGunForce},
    };
    Load(R"({"name": "IcoShoot", "components": [{"type": "IcoShoot"}]})");
    for (const auto& gun : guns) {
        SCOPED_TRACE(gun.held);
        // Only the held gun gets a round. A shot that looked at the other gun's counter would find
        // 0 there and send no bullet.
        VG::Ammo = VG::Ammo2 = 0;
        *gun.counter = 1;
        VG::SelectObject = gun.held;
        // The creation counts add up over both guns, so each round compares with its own starting
        // value: the second gun starts with one bullet already recorded. The sounds differ per gun
        // and can be checked against a plain 1.
        const size_t shotsBefore = h.CreatedCount("bullet");
        const size_t popupsBefore = h.CreatedCount("UI/infobox");
        Behaviour<IcoShoot>("IcoShoot").Shoot();
        EXPECT_EQ(*gun.counter, 0);
        EXPECT_EQ(Counter(), "0");
        ASSERT_EQ(h.CreatedCount("bullet"), shotsBefore + 1);
        EXPECT_EQ(h.CreatedCount(gun.sound), 1u);
        engine::GameObject* bullet = LastBullet();
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->tag(), "bullet");
        EXPECT_FLOAT_EQ(bullet->transform().position().z, 0.7f);
        h.Step();  // the push lands in the next physics step
        const auto& body = *bullet->GetComponent<engine::Rigidbody>();
        // A force acting for one fixed step changes the speed by force / mass * step. For
        // instance, a force of 100 on a mass of 2 over 0.02 s would give 1 m/s. The check allows 2
        // % either way.
        const float expected = gun.force / body.mass * engine::Time::kFixedDeltaTime;
        EXPECT_NEAR(body.velocity().z, expected, expected * 0.02f);
        // The bullet must leave level. Falling at 9.81 m/s² for a step of 0.02 s would already
        // give about -0.2, far outside this margin.
        EXPECT_NEAR(body.velocity().y, 0.f, 0.01f);

        Behaviour<IcoShoot>("IcoShoot").Shoot();  // the counter is empty now
        EXPECT_EQ(h.CreatedCount("bullet"), shotsBefore + 1);
        EXPECT_EQ(h.CreatedCount("UI/infobox"), popupsBefore + 1);
        EXPECT_EQ(VG::infoboxText, Texts::Text1);
    }
}

TEST_F(Weapons, NoShotWhileHiddenOrWithoutAGun) {
    Load(R"({"name": "IcoShoot", "components": [{"type": "IcoShoot"}]})");
    VG::Ammo = VG::Ammo2 = 5;
    // The first two rows hold a loaded gun but hide the player; the last two leave the player
    // visible without a gun in hand. Each must block the shot on its own.
    for (const auto& [held, hidden] : {std::pair{"Pistol", 1}, std::pair{"GunSMG", 1}, std::pair{"Axe", 0},
                                      std::pair{"", 0}}) {
        VG::SelectObject = held;
        VG::PlayerHide = hidden;
        Behaviour<IcoShoot>("IcoShoot").Shoot();
    }
    EXPECT_EQ(VG::Ammo + VG::Ammo2, 10);
    // The counts are unsigned, so a sum of 0 means that both are 0: a blocked shot does not open
    // the popup for an empty gun either.
    EXPECT_EQ(h.CreatedCount("bullet") + h.CreatedCount("UI/infobox"), 0u);
}

TEST_F(Weapons, TheRKeyShootsAwayFromThePhoneOnly) {
    Load(R"({"name": "IcoShoot", "components": [{"type": "IcoShoot"}]})");
    VG::SelectObject = "GunSMG";
    VG::Ammo2 = 5;
    auto& input = *h.world().system<engine::Input>();
    for (const char* device : {"mobile", "desktop"}) {
        VG::_Device = device;
        input.PostKey(engine::Key::R, true);
        h.Step();
        // The key is released in a frame of its own, so the next device starts with a fresh press
        // rather than a key still held down.
        input.PostKey(engine::Key::R, false);
        h.Step();
    }
    // Of the two presses only the desktop one fires, which takes the counter from 5 to 4.
    EXPECT_EQ(VG::Ammo2, 4);
    EXPECT_EQ(h.CreatedCount("bullet"), 1u);
}

// Real shots at the real grandmother: a stun-gun shot knocks her down, the air
// gun needs two hits.
TEST(WeaponHits, TheAirGunNeedsTwoHitsThePistolOne) {
    const struct {
        const char* held;
        int shots;
        bool down;
    } cases[] = {{"Pistol", 1, true}, {"GunSMG", 1, false}, {"GunSMG", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " x" + std::to_string(c.shots));
        testing::StageOptions o;
        // The player stands 12 m behind her, aiming at her back.
        o.player = {0.f, testing::kPlayerCentre, -12.f};
        // The muzzle is 0.7 m in front of the player, at -12 + 0.7 = -11.3, as in kRoom. The
        // fragment ends in a comma so that further objects can follow it.
        o.extra = R"({"name": "FirstPersonCharacter", "position": [0, 1.6, -12]},
                     {"name": "BulletPos", "position": [0, 1.2, -11.3]},
                     {"name": "Canvas"},
                     {"name": "IcoShoot", "components": [{"type": "IcoShoot"}]},)";
        testing::GrandmaStage s(o);
        s.Load();
        s.h->Step();
        VG::SelectObject = c.held;
        VG::Ammo = VG::Ammo2 = 5;
        auto& gun = *s.h->Find("IcoShoot")->GetComponent<IcoShoot>();
        for (int i = 0; i < c.shots; ++i) {
            gun.Shoot();
            // Gives each bullet time to cover the 11 m or so to her before the next shot or the
            // checks.
            s.h->StepSeconds(1.5);
        }
        EXPECT_EQ(s.h->CreatedCount("Objects/GrannyDie"), c.down ? 1u : 0u);
        // Being knocked down means two things together: GrannyDie is created and her own object is
        // gone. After a single air gun hit neither may have happened.
        EXPECT_EQ(s.grandmaObject() == nullptr, c.down);
    }
}

// ---------------------------------------------------------------- the pistol from its parts

TEST_F(Weapons, TheBenchAssemblesThePistolFromTwoPartsOnce) {
    Load(R"({"name": "gm_Pistol", "position": [0, 1, 1.5], "colliders": [{"shape": "box", "size": [0.2, 0.1, 0.2]}]},
            {"name": "Bench", "position": [0, 0.5, 1.5], "components": [{"type": "warbench"}]},
            {"name": "Part1", "position": [1, 0.5, 0], "components": [{"type": "PartPistol"}]},
            {"name": "Part2", "position": [-1, 0.5, 0], "components": [{"type": "PartPistol"}]})");
    // The place the scene gives the pistol. Once loaded, the pistol sits kStoreDepth below it, and
    // the assembly must bring it back to exactly this point.
    const engine::Vec3 onTheBench(0.f, 1.f, 1.5f);
    auto pistolAt = [&] { return Obj("gm_Pistol").transform().position(); };
    EXPECT_FLOAT_EQ(pistolAt().y, onTheBench.y - warbench::kStoreDepth) << "out of reach until assembled";

    Click("Bench");
    EXPECT_EQ(VG::infoboxText, Texts::Text11);
    EXPECT_EQ(h.Find("infobox")->transform().parent()->gameObject().name(), "ChapterCanvas");

    Click("Part1");
    EXPECT_EQ(VG::PartPistol, 1);
    EXPECT_EQ(VG::infoboxText, Texts::Text9);
    EXPECT_EQ(h.FindAny("Part1"), nullptr);
    // Taken after the first part's popup, so the bench click below is measured on its own.
    const size_t popups = h.CreatedCount("UI/infobox");
    Click("Bench");  // one part is not enough; a popup is up, so it says nothing more
    EXPECT_EQ(h.CreatedCount("UI/infobox"), popups);
    EXPECT_FLOAT_EQ(pistolAt().y, onTheBench.y - warbench::kStoreDepth);

    Click("Part2");
    EXPECT_EQ(VG::PartPistol, 2);
    // The message follows the number of parts found, not the part clicked: Text9 at one, Text10 at
    // two.
    EXPECT_EQ(VG::infoboxText, Texts::Text10);
    Click("Bench");
    EXPECT_EQ(pistolAt(), onTheBench);
    EXPECT_EQ(h.CreatedCount("Sound/metalhit"), 1u);
    EXPECT_EQ(Behaviour<warbench>("Bench").State, 1);

    // The player takes the pistol away; more parts and clicks change nothing.
    Obj("gm_Pistol").transform().SetPosition({5.f, 1.f, 5.f});
    // The part count is still high enough for an assembly, but State is already 1. The pistol was
    // moved to (5, 1, 5) because a second assembly would then show as a jump back to the bench.
    VG::PartPistol = 3;
    Click("Bench");
    EXPECT_EQ(pistolAt(), engine::Vec3(5.f, 1.f, 5.f));
    EXPECT_EQ(h.CreatedCount("Sound/metalhit"), 1u);
}

// ---------------------------------------------------------------- the firecracker

TEST_F(Weapons, TheLastFirecrackerGoesAndItsBlastCallsBothAdults) {
    // Set before the load, because the button's label must show this count as soon as the scene is
    // up.
    VG::colPitards = 1;
    Load(R"({"template": "UI/IcoPetard", "name": "IcoPetard"})");
    EXPECT_EQ(Obj("TextIcoPetard").GetComponent<engine::Text>()->text, "1");
    // She is after the player; the blast still takes her away.
    HumanMa::PositionGo = {0.f, 0.f, -3.f};

    Behaviour<ActionPitard>("IcoPetard").DropPitard();
    EXPECT_EQ(VG::colPitards, 0);
    ASSERT_EQ(h.CreatedCount("PitardAction"), 1u);
    // Read straight after the drop, while the firecracker is still the newest entry in the
    // creation record.
    engine::GameObject* cracker = h.created().back().object.Get();
    ASSERT_NE(cracker, nullptr);
    h.Step();
    EXPECT_EQ(h.FindAny("IcoPetard"), nullptr) << "the last one takes its button along";

    // The two waits close in on the bang from both sides. With the 5 s fuse the first ends at
    // about 4.8 s, when nothing may have happened yet, and the second at about 5.2 s.
    h.StepSeconds(PitardBoom::kFuse - 0.2);
    EXPECT_EQ(h.CreatedCount("Objects/Bang"), 0u);
    EXPECT_EQ(HumanMa::PositionGo, engine::Vec3(0.f, 0.f, -3.f));
    // Copied by value, since the firecracker is destroyed by its blast and the pointer must not be
    // used after that.
    const engine::Vec3 landed = cracker->transform().position();
    EXPECT_GT(landed.z, 1.5f) << "thrown forwards";
    EXPECT_LT(landed.y, 0.2f) << "lying on the floor";

    h.StepSeconds(0.4);
    EXPECT_EQ(h.CreatedCount("Objects/Bang"), 1u);
    EXPECT_EQ(h.CreatedCount("Sound/SoundPetardBoom"), 1u);
    EXPECT_EQ(h.FindAny("PitardAction"), nullptr);
    // The adults are sent to where the firecracker is at the bang, up to 0.2 s after this position
    // was taken, so a little rolling is allowed for.
    EXPECT_NEAR(glm::distance(HumanMa::PositionGo, landed), 0.f, 0.05f);
    EXPECT_EQ(HumanPa::State2, 3);
    EXPECT_EQ(HumanPa::_PositionGo2, HumanMa::PositionGo);
    EXPECT_NE(h.FindAny("Bang"), nullptr);
    // Part of the bang's life has already passed in the wait above, so a further full kBangLasts
    // is sure to reach its end.
    h.StepSeconds(PitardBoom::kBangLasts);
    EXPECT_EQ(h.FindAny("Bang"), nullptr);
}

TEST_F(Weapons, FirecrackersLeftKeepTheButtonAndItsCount) {
    VG::colPitards = 2;
    Load(R"({"template": "UI/IcoPetard", "name": "IcoPetard"})");
    Behaviour<ActionPitard>("IcoPetard").DropPitard();
    h.Step();
    EXPECT_EQ(VG::colPitards, 1);
    // DropPitard lowers the counter from 2 to 1, and the label must have followed by the end of
    // the next frame.
    EXPECT_EQ(Obj("TextIcoPetard").GetComponent<engine::Text>()->text, "1");
    EXPECT_NE(h.Find("IcoPetard"), nullptr);
}

}  // namespace
}  // namespace game
