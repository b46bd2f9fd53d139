/*
 * Pins down the game's process-wide static fields: their starting values, the two resets that put
 * them back, the names they are bound to and the numbering of the game modes. The reset tests move
 * fields away from their initial values, reset, and compare with literals, so a changed initial
 * value shows up here as well. The binding test passes a recording visitor through the field
 * binder and compares addresses. The run-scope test expands the field list itself with a macro of
 * its own, so the list and the expectation cannot drift apart unnoticed.
 */
#include "game/core/VariblesGlobal.h"
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

using VG = VariblesGlobal;

// Each test starts from the state of a fresh process (FreshProcess.cpp).
class VariblesGlobalTest : public ::testing::Test {};

// Mode number 0 maps to Ghost while the mode name starts as Easy, so code reading the number and
// code reading the name see different modes until the name is derived from the number.
TEST_F(VariblesGlobalTest, FreshProcessModesDisagreeUntilALoaderCopiesTheMode) {
    EXPECT_EQ(VG::GameMode, 0);
    EXPECT_EQ(VG::_GameMode, GameModeConst::Easy);
    EXPECT_NE(VG::_GameMode, GameModeName(VG::GameMode));

    // What the bot-chapter loaders do on entry.
    VG::_GameMode = GameModeName(VG::GameMode);
    EXPECT_EQ(VG::_GameMode, GameModeConst::Ghost);
}

// Takes fields of each kind in use here (strings, integers, floats, flags, a vector and an object
// reference), because a reset that handles one type correctly says nothing about the others.
TEST_F(VariblesGlobalTest, ResetToInitialRestoresEveryKindOfField) {
    VG::_Device = "desktop";
    VG::SelectObject = "Axe";
    VG::OldNameB = "7";
    VG::_Lifes = 99990;
    VG::Achievement8 = 1;
    VG::SpeedKick = 750.f;
    VG::Sensitivity = 0.2f;
    VG::_DEBUG = true;
    VG::_PlayerDeath = true;
    VG::game2_meatCoor = engine::Vec3(1.f, 2.f, 3.f);
    // Writes a made-up handle straight into the reference, so no scene is needed. Nothing resolves
    // it; the test only asks whether the reference is unset afterwards.
    VG::_Canvas.RawHandle() = engine::HandleId{3, 7};

    VG::ResetToInitial();

    EXPECT_EQ(VG::_Device, "mobile");
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_EQ(VG::OldNameB, "#");
    EXPECT_EQ(VG::_Lifes, 99999);
    EXPECT_EQ(VG::Achievement8, 0);
    EXPECT_FLOAT_EQ(VG::SpeedKick, 350.f);
    EXPECT_FLOAT_EQ(VG::Sensitivity, 0.7f);
    EXPECT_FALSE(VG::_DEBUG);
    EXPECT_FALSE(VG::_PlayerDeath);
    EXPECT_EQ(VG::game2_meatCoor, engine::Vec3(0.f));
    EXPECT_TRUE(VG::_Canvas.IsUnset());
}

// Records what Fields() binds: each name with the address it points at.
class RecordingVisitor final : public engine::FieldVisitor {
public:
    // Keeps repeated names, whereas the map below collapses them. Comparing the two sizes at the
    // end of the test therefore reveals a duplicate.
    std::vector<std::string> names;
    std::map<std::string, const void*> addresses;

    void Visit(const char* n, bool& v) override { Record(n, &v); }
    void Visit(const char* n, int& v) override { Record(n, &v); }
    void Visit(const char* n, float& v) override { Record(n, &v); }
    void Visit(const char* n, std::string& v) override { Record(n, &v); }
    void Visit(const char* n, engine::Vec2& v) override { Record(n, &v); }
    void Visit(const char* n, engine::Vec3& v) override { Record(n, &v); }
    void Visit(const char* n, engine::Vec4& v) override { Record(n, &v); }
    void Visit(const char* n, engine::ObjectRef& v) override { Record(n, &v); }
    // Component slots and lists are recorded without an address, so their names still count in the
    // duplicate check but cannot be compared with a member.
    void Visit(const char* n, engine::ComponentSlot) override { Record(n, nullptr); }
    void VisitList(const char* n, engine::ListAccess&) override { Record(n, nullptr); }

private:
    void Record(const char* n, const void* p) {
        names.emplace_back(n);
        addresses[n] = p;
    }
};

TEST_F(VariblesGlobalTest, FieldsBindsEachFieldUnderItsOwnName) {
    RecordingVisitor visitor;
    engine::FieldBinder binder(visitor);
    VG::Fields(binder);

    // The address check catches a name bound to the wrong member, and the
    // overload that records it shows the member kept its type.
    const struct {
        const char* name;
        const void* field;
    } cases[] = {
        {"_Device", &VG::_Device},
        {"Sensitivity", &VG::Sensitivity},
        {"_DEBUG", &VG::_DEBUG},
        {"GameMode", &VG::GameMode},
        {"_GameMode", &VG::_GameMode},
        {"Achievement1", &VG::Achievement1},
        {"Achievement8", &VG::Achievement8},
        {"_Canvas", &VG::_Canvas},
        {"_ItemInHand", &VG::_ItemInHand},
        {"game2_meatCoor", &VG::game2_meatCoor},
        {"Wrench4", &VG::Wrench4},
        {"NewYearFireWorksSetup", &VG::NewYearFireWorksSetup},
        {"ADrewadYandex", &VG::ADrewadYandex},
        {"ADcounter", &VG::ADcounter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto it = visitor.addresses.find(c.name);
        // Has to stop the test on a missing name, because the next line dereferences the iterator.
        ASSERT_NE(it, visitor.addresses.end());
        EXPECT_EQ(it->second, c.field);
    }

    // A repeated name would make a dump ambiguous and a tool write the wrong field.
    EXPECT_EQ(visitor.addresses.size(), visitor.names.size());
}

// The fields a chapter start puts back, as the run's rules list them; every
// other field carries over from chapter to chapter or lives as long as the process.
TEST_F(VariblesGlobalTest, RunScopeIsExactlyWhatAChapterStartResets) {
    // Adding a field with Run scope, or changing a field's scope to or from Run, means updating
    // this set too.
    const std::set<std::string> expected = {
        "_SkipPromo", "tCanvasBlood", "tCanvasUpDown", "CODEnumberGenerateOpen", "Camera01", "Camera02",
        "PlayerHide", "SelectObject", "SelectObjectOld", "Death", "Ammo", "BankaEnergy", "EnergySpeed",
        "game2_OpenDoor", "game2_PosGrandPA", "Wrench", "Wrench2", "Wrench3", "Wrench4", "BlueZamok",
        "carKoleso", "carBenzin", "carKluch", "game2_Gvozdi", "PauseGame", "DogSleep", "NewYearFireWorks",
        "NewYearFireWorksSetup", "colPitards", "NewYearColsPresent", "_PlayerDeath", "TimeGamePlay", "_TrapCols"};
    std::set<std::string> run;
// Turns each entry's scope and name into text and keeps the names whose scope is Run. The type and
// initial value are ignored, so the entry declares nothing here.
#define COLLECT_RUN(scope, type, name, initial) \
    if (std::string_view(#scope) == "Run") run.insert(#name);
    VARIBLES_GLOBAL_FIELDS(COLLECT_RUN)
#undef COLLECT_RUN
    EXPECT_EQ(run, expected);
}

// Sets both groups to non-initial values before the reset. Without that, a carried-over field that
// was wrongly reset would look the same as one that was kept.
TEST_F(VariblesGlobalTest, ResetRunRestoresRunFieldsAndKeepsTheRest) {
    // Run fields of every kind, away from their initial values.
    VG::Death = 4;
    VG::SelectObject = VG::SelectObjectOld = "Axe";
    VG::CODEnumberGenerateOpen = "OPEN";
    VG::EnergySpeed = 2.5f;
    VG::PauseGame = VG::_PlayerDeath = true;
    VG::TimeGamePlay = 80.f;
    // What carries over.
    VG::Money = 9;
    VG::_Lifes = 99990;
    VG::SpeedKick = 750.f;
    // Similar names can have different scopes: game1_OpenDoor carries over while game2_OpenDoor is
    // reset, and CODEnumber carries over while CODEnumberGenerateOpen is reset.
    VG::game1_OpenDoor = 1;
    VG::game2_meatCoor = engine::Vec3(1.f, 2.f, 3.f);
    VG::CODEnumber = "12";
    VG::infoboxText = "said";

    VG::ResetRun();

    EXPECT_EQ(VG::Death, 0);
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_EQ(VG::SelectObjectOld, "");
    EXPECT_EQ(VG::CODEnumberGenerateOpen, "CLOSE");
    EXPECT_FLOAT_EQ(VG::EnergySpeed, 0.f);
    EXPECT_FALSE(VG::PauseGame);
    EXPECT_FALSE(VG::_PlayerDeath);
    EXPECT_FLOAT_EQ(VG::TimeGamePlay, 0.f);
    EXPECT_EQ(VG::Money, 9);
    EXPECT_EQ(VG::_Lifes, 99990);
    EXPECT_FLOAT_EQ(VG::SpeedKick, 750.f);
    EXPECT_EQ(VG::game1_OpenDoor, 1);
    EXPECT_EQ(VG::game2_meatCoor, engine::Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(VG::CODEnumber, "12");
    EXPECT_EQ(VG::infoboxText, "said");
}

TEST(GameModeNameTest, MapsTheModePanelNumbering) {
    const struct {
        int mode;
        const std::string& name;
    } cases[] = {
        {0, GameModeConst::Ghost},
        {1, GameModeConst::Norm},
        {2, GameModeConst::Hard},
        {3, GameModeConst::Easy},
        // Numbers no panel produces fall back to classic.
        {-1, GameModeConst::Norm},
        {4, GameModeConst::Norm},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameModeName(c.mode), c.name) << "GameMode " << c.mode;
    }
    // The table compares against the constants, so it would still pass if a constant's spelling
    // changed; this literal pins the text itself.
    EXPECT_EQ(GameModeName(2), "hard");
}

}  // namespace
}  // namespace game
