// Scene and template files: what a good file builds, and the one clear line a
// bad file gets.
#include "../core/TestBehaviours.h"

#include "engine/core/Layers.h"
#include "engine/core/Primitives.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::AllFields;
using enginetest::Recorder;

namespace {
// Points the content root at the test data folder, so that scene names such as "good" and template
// paths such as "Test/Lamp" are looked up there. Each call returns a fresh copy, which a test may
// change before it hands it to its Harness.
HarnessOptions TestContent() {
    HarnessOptions o;
    o.contentRoot = OLDHOUSE_TEST_DATA;
    return o;
}
}  // namespace

TEST(LoaderTest, GoodSceneBuildsObjectsFieldsAndReferences) {
    Harness h(TestContent());
    ASSERT_TRUE(Loaded(h.LoadScene("good")));
    EXPECT_EQ(h.world().activeSceneName(), "good");

    GameObject* wiring = h.Find("Wiring");
    ASSERT_NE(wiring, nullptr);
    // The expected layer is looked up by name, so the test holds whatever number that layer has.
    EXPECT_EQ(wiring->layer(), Layers::NameToLayer("Player"));
    auto* f = wiring->GetComponent<AllFields>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->count, 7);
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    EXPECT_EQ(f->text, "hello");
    EXPECT_EQ(f->where, Vec3(1, 2, 3));
    EXPECT_EQ(f->tint, Color(1, 0, 0, 0.5f));
    // A path picks the nested door; a bare name picks the first in the file.
    EXPECT_EQ(f->target.Get(), h.Find("House/Door"));
    // The size is asserted before the entries are read, since indexing a shorter vector would be
    // undefined. The third entry is an empty reference that still takes its slot, so the list
    // keeps its length of 3.
    ASSERT_EQ(f->points.size(), 3u);
    EXPECT_EQ(f->points[0].Get(), h.Find("House"));
    EXPECT_EQ(f->points[1].Get(), h.Find("House/Door"));
    EXPECT_FALSE(f->points[2]);
    EXPECT_EQ(f->numbers, (std::vector<int>{4, 5}));
    // A reference into a template instance reaches that instance's component.
    ASSERT_TRUE(f->recorder);
    // The field holds a component, so the check goes through the component to its object and
    // compares addresses. An equal name would not prove that it is this lamp's Bulb.
    EXPECT_EQ(&f->recorder->gameObject(), h.Find("KitchenLamp/Bulb"));

    // The inactive spare door exists but lookups do not see it.
    EXPECT_NE(h.FindAny("Door"), nullptr);
    EXPECT_EQ(h.world().FindGameObjectsWithTag("Spare").size(), 0u);
}

TEST(LoaderTest, TemplateInstanceKeepsItsOwnReferencesAndTakesOverrides) {
    Harness h(TestContent());
    ASSERT_TRUE(Loaded(h.LoadScene("good")));
    GameObject* lamp = h.Find("KitchenLamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->tag(), "Light");
    EXPECT_NEAR(lamp->transform().position().z, 3.f, 1e-5f);
    EXPECT_NEAR(lamp->transform().eulerAngles().y, 90.f, 1e-3f);
    ASSERT_NE(lamp->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(lamp->GetComponent<MeshRenderer>()->shape(), "cylinder");
    EXPECT_FLOAT_EQ(lamp->GetComponent<BoxCollider>()->size().y, 1.2f);
    auto* f = lamp->GetComponent<AllFields>();
    EXPECT_EQ(f->target.Get(), h.Find("KitchenLamp/Bulb"));  // its own Bulb, not a scene one
}

TEST(LoaderTest, TemplatesAreReadOnceAndInstantiatedAtAPose) {
    Harness h(TestContent());
    Resources& r = h.world().resources();
    // Reads are compared with a count taken here, so files read while the harness started up do
    // not matter. Two loads of one path may add one read between them, and both must return the
    // same pointer.
    const size_t before = r.filesRead();
    const Prefab* a = r.Load("Test/Lamp");
    const Prefab* b = r.Load("Test/Lamp");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(r.filesRead(), before + 1);

    GameObject* parent = h.world().CreateObject("Shelf");
    parent->transform().SetPosition({10, 0, 0});
    // The pose is given in world space and the parent is moved into place first. The shelf stands
    // at height 0, so the lamp's world height of 1 is its local height too.
    GameObject* lamp = h.world().Instantiate(*a, Vec3(10, 1, 0), EulerDegrees(0, 180, 0), parent);
    EXPECT_NEAR(lamp->transform().localPosition().y, 1.f, 1e-5f);
    EXPECT_EQ(lamp->transform().parent(), &parent->transform());
    // The bulb hangs one above the lamp, so 1 + 1 = 2. The half turn about y leaves heights as
    // they are.
    EXPECT_NEAR(lamp->transform().Find("Bulb")->position().y, 2.f, 1e-5f);
    // The count goes by template path and by instance: the Bulb that came along inside the lamp
    // adds nothing to it.
    EXPECT_EQ(h.CreatedCount("Test/Lamp"), 1u);

    // Two instances never share objects: each reference points into its own copy.
    GameObject* second = h.world().Instantiate(*a, nullptr);
    // The bulb is looked up below the second lamp and not through the world, because the first
    // lamp is still there with a Bulb of the same name.
    EXPECT_EQ(second->GetComponent<AllFields>()->target.Get(), &second->transform().Find("Bulb")->gameObject());
}

// The game's own runs switch the record off: a controlled or headless run can play
// for hours, making templates all the while, and nothing in it reads them back.
TEST(LoaderTest, ARunWithoutTheTemplateRecordKeepsNone) {
    HarnessOptions options = TestContent();
    // This must be set before the Harness is built, since the constructor takes the options. Left
    // alone, the record is on, which the CreatedCount check in the test before this one relies on.
    options.recordTemplates = false;
    Harness h(options);
    const Prefab* lamp = h.world().resources().Load("Test/Lamp");
    ASSERT_NE(lamp, nullptr);
    for (int i = 0; i < 100; ++i) h.world().Instantiate(*lamp, nullptr);
    // Both ways of reading the record are checked, the list itself and the count for one path,
    // after a hundred instances that would have filled it.
    EXPECT_TRUE(h.created().empty());
    EXPECT_EQ(h.CreatedCount("Test/Lamp"), 0u);
}

TEST(LoaderTest, MissingAndBrokenTemplatesGiveNullAndAreRetried) {
    Harness h(TestContent());
    Resources& r = h.world().resources();
    // TryLoad hands back the reason for a failure along with it, and that reason has to name the
    // path as the caller wrote it.
    auto nothing = r.TryLoad("Test/Nothing");
    ASSERT_FALSE(nothing);
    EXPECT_NE(nothing.error().find("Test/Nothing"), std::string::npos);
    auto broken = r.TryLoad("Test/Broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("\"count\""), std::string::npos) << broken.error();
    // Taken after the first failure, so the retry alone must account for one more read. A good
    // template would add none here, as the second load of Test/Lamp shows.
    const size_t reads = r.filesRead();
    EXPECT_FALSE(r.TryLoad("Test/Broken"));
    EXPECT_EQ(r.filesRead(), reads + 1);  // failures are not remembered
    // A template that contains itself would be expanded without end, so the loader has to notice
    // the cycle and turn it into an ordinary error.
    auto loop = r.TryLoad("Test/Loop");
    ASSERT_FALSE(loop);
    EXPECT_NE(loop.error().find("contains itself"), std::string::npos) << loop.error();
}

TEST(LoaderTest, ResourcePathsCannotLeaveTheTemplatesFolder) {
    // Spellings that a file system would take for Test/Lamp, with a doubled slash or a dot
    // segment, are refused and not tidied up. So are climbing, absolute and backslashed paths and
    // control characters.
    for (const char* bad : {"../scenes/good", "/etc/passwd", "Test//Lamp", "Test/./Lamp", "", "Test/Lamp/", "a\\b", "x\n"})
        EXPECT_FALSE(Resources::IsSafeResourcePath(bad)) << bad;
    // Nested folders and mixed case are fine. The check is static and sees the text alone, so
    // these templates need not exist in the test data.
    for (const char* good : {"UI/infobox", "E/UI/LoreNoteWindow", "Sound/SoundLes1", "Objects/GrandMA"})
        EXPECT_TRUE(Resources::IsSafeResourcePath(good)) << good;
}

struct BadCase {
    // Turned into the test's name by the generator at the end of the suite, so two rows must still
    // differ once their spaces have become underscores.
    const char* what;
    const char* json;
    std::vector<const char*> mentions;  // every piece the one error line must name
};

class BadSceneTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSceneTest, StopsWithOneClearLine) {
    Harness h(TestContent());
    // A good scene is put in play first, so there is something for the failed load to leave alone.
    ASSERT_TRUE(Loaded(h.LoadScene("other")));
    auto loaded = h.LoadSceneJson(GetParam().json, "bad");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().find('\n'), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("<inline scene bad>"), std::string::npos) << loaded.error();
    // Each piece is searched for by itself, so the wording and order around the pieces may change
    // without breaking the test.
    for (const char* m : GetParam().mentions) EXPECT_NE(loaded.error().find(m), std::string::npos) << "missing '" << m << "' in: " << loaded.error();
    // The scene in play is untouched.
    EXPECT_EQ(h.world().activeSceneName(), "other");
    EXPECT_NE(h.Find("Elsewhere"), nullptr);
}

// Names in the mentions keep their quotes, so that "A" cannot match a stray letter elsewhere in
// the line. A nested object is named by its path, as in "A/B", and a list entry by its index from
// zero: in ["A","Ghost"] the first resolves and the error is at points[1]. The misspelt "cuont"
// must also bring up "count", the field that was probably meant.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadCase{"syntax", R"({ "objects": [ { "name": "A" ] })", {"1:", "syntax error"}},
        BadCase{"unknown behaviour", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", {"\"A\"", "unknown component type", "Nope"}},
        BadCase{"unknown field", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"AllFields","cuont":1}]}]}]})", {"\"A/B\"", "AllFields", "unknown field \"cuont\"", "count"}},
        BadCase{"wrong type", R"({"objects":[{"name":"A","components":[{"type":"AllFields","speed":"fast"}]}]})", {"\"A\"", "AllFields", "\"speed\"", "expected a number", "fast"}},
        BadCase{"fraction for int", R"({"objects":[{"name":"A","components":[{"type":"AllFields","count":1.5}]}]})", {"\"count\"", "whole number"}},
        BadCase{"short vector", R"({"objects":[{"name":"A","components":[{"type":"AllFields","where":[1,2]}]}]})", {"\"where\"", "3 numbers"}},
        BadCase{"dangling reference", R"({"objects":[{"name":"A","components":[{"type":"AllFields","target":"Ghost"}]}]})", {"\"A\"", "\"target\"", "Ghost"}},
        BadCase{"reference to a missing component", R"({"objects":[{"name":"Plain"},{"name":"A","components":[{"type":"AllFields","recorder":"Plain"}]}]})", {"\"recorder\"", "\"Plain\" has no Recorder component"}},
        BadCase{"dangling in list", R"({"objects":[{"name":"A","components":[{"type":"AllFields","points":["A","Ghost"]}]}]})", {"points[1]", "Ghost"}},
        BadCase{"unknown object key", R"({"objects":[{"name":"A","positon":[0,0,0]}]})", {"\"A\"", "positon"}},
        BadCase{"unknown layer", R"({"objects":[{"name":"A","layer":"Nowhere"}]})", {"\"layer\"", "Nowhere"}},
        BadCase{"bad mesh shape", R"({"objects":[{"name":"A","mesh":{"shape":"teapot"}}]})", {"MeshRenderer", "teapot"}},
        BadCase{"bad collider", R"({"objects":[{"name":"A","colliders":[{"shape":"cone"}]}]})", {"collider", "cone"}},
        BadCase{"missing template", R"({"objects":[{"template":"Test/Nothing"}]})", {"Test/Nothing"}},
        BadCase{"broken template", R"({"objects":[{"template":"Test/Broken"}]})", {"Broken.json", "\"count\""}},
        BadCase{"unknown scene key", R"({"objects":[],"lights":[]})", {"lights"}},
        BadCase{"part leaving the scene folder", R"({"parts":["../secret.json"]})", {"../secret.json", "inside the scene's folder"}}),
    [](const auto& info) {
        // Test names may not contain spaces or punctuation, so "dangling in list" becomes
        // "dangling_in_list".
        std::string n = info.param.what;
        // The cast inside the loop matters: isalnum is undefined for a negative char.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(LoaderTest, SceneWrittenInPartsSharesNamesBothWays) {
    Harness h(TestContent());
    ASSERT_TRUE(Loaded(h.LoadScene("withparts")));
    GameObject* base = h.Find("Base");
    GameObject* lamp = h.Find("PartLamp");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(lamp, nullptr);
    // The two objects point at each other. Whichever is built first refers to one that does not
    // exist yet, so references can be resolved only after the objects of all parts are there.
    EXPECT_EQ(base->GetComponent<AllFields>()->target.Get(), lamp);
    EXPECT_EQ(lamp->GetComponent<AllFields>()->target.Get(), base);
    EXPECT_EQ(lamp->GetComponent<AllFields>()->count, 3);
}

TEST(LoaderTest, BrokenOrMissingSceneFileKeepsTheScene) {
    Harness h(TestContent());
    ASSERT_TRUE(Loaded(h.LoadScene("other")));
    auto broken = h.LoadScene("broken");
    ASSERT_FALSE(broken);
    // The file name is followed by the line number, here 1, so the message leads straight to the
    // spot.
    EXPECT_NE(broken.error().find("broken.json:1:"), std::string::npos) << broken.error();
    auto missing = h.LoadScene("nowhere");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("nowhere.json"), std::string::npos) << missing.error();
    EXPECT_EQ(h.world().activeSceneName(), "other");
}

TEST(LoaderTest, SceneChangeHappensAtTheEndOfTheFrameWithHooks) {
    // The journal is shared by the whole test program, so entries from an earlier test could
    // satisfy the OnDestroy check below.
    enginetest::Journal().clear();
    Harness h(TestContent());
    ASSERT_TRUE(Loaded(h.LoadScene("other")));
    // An ObjectRef turns false once its object is destroyed. A plain pointer would be left
    // dangling and could not be tested after the change.
    ObjectRef old = h.Find("Elsewhere");
    h.Step();
    // Loading through the world only asks for the change, which the next Step carries out at its
    // end. Loading through the harness, as above, takes effect at once.
    h.world().LoadScene("good");
    EXPECT_EQ(h.world().activeSceneName(), "other");  // not yet
    h.Step();
    EXPECT_EQ(h.world().activeSceneName(), "good");
    EXPECT_FALSE(old);
    auto& j = enginetest::Journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "Elsewhere.OnDestroy"), j.end());
    EXPECT_NE(h.Find("KitchenLamp"), nullptr);
}

TEST(LoaderTest, CommentsAreSkippedButNotInsideStrings) {
    Harness h(TestContent());
    // The text value holds both kinds of comment opener, so a loader that strips comments without
    // tracking quotes would cut the string short.
    const char* scene = R"({
      /* a block comment,
         over two lines */
      "objects": [ // a line comment
        { "name": "A", "components": [ { "type": "AllFields", "text": "http://example.org/* not a comment */" } ] }
      ]
    })";
    ASSERT_TRUE(Loaded(h.LoadSceneJson(scene)));
    EXPECT_EQ(h.Find("A")->GetComponent<AllFields>()->text, "http://example.org/* not a comment */");
    // Positions in messages still count the commented lines.
    auto loaded = h.LoadSceneJson("/* one\n two */\n{ \"objects\": [ } ");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find(":3:"), std::string::npos) << loaded.error();
}
