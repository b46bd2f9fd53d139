// A scene answers to a second name listed next to the scenes, without a second
// copy of its file.
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = R"({ "objects": [ { "name": "Marker" } ] })";

class SceneAlias : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("oldhouse_alias_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "scenes");
        Write("Main.json", kScene);
        Write("Other.json", kScene);
        Write("aliases.txt",
              "# the menu under its old name\n"
              "main Main\n"
              "\n"
              "broken\n"
              "two words too\n"
              "Other Main\n"
              "away Missing\n"
              "up ../secret\n"
              "abs /tmp/secret\n");
        std::ofstream(root_ / "secret.json") << kScene;
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const char* file, const char* text) { std::ofstream(root_ / "scenes" / file) << text; }

    fs::path root_;
};

struct AliasCase {
    const char* asked;
    const char* file;  // the scene file the name opens
    friend void PrintTo(const AliasCase& c, std::ostream* os) { *os << c.asked; }
};

class SceneAliasPath : public SceneAlias, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(SceneAliasPath, NameOpensItsFile) {
    World world(WorldOptions{root_, 1});
    EXPECT_EQ(world.scenes().Path(GetParam().asked), root_ / "scenes" / GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Names, SceneAliasPath,
                         ::testing::Values(AliasCase{"Main", "Main.json"},        // its own name
                                           AliasCase{"main", "Main.json"},        // the alias
                                           AliasCase{"Other", "Other.json"},      // a real file beats an alias
                                           AliasCase{"broken", "broken.json"},    // a bad line is no alias
                                           AliasCase{"two", "two.json"},          // nor is one with extra words
                                           AliasCase{"unknown", "unknown.json"},  // not listed
                                           AliasCase{"away", "Missing.json"},     // followed even to nothing
                                           AliasCase{"up", "up.json"},            // never out of the folder
                                           AliasCase{"abs", "abs.json"}));

TEST_F(SceneAlias, BothNamesLoadTheSceneAndKeepTheAskedName) {
    World world(WorldOptions{root_, 1});
    for (const char* name : {"Main", "main"}) {
        ASSERT_TRUE(world.LoadSceneNow(name)) << name;
        EXPECT_NE(world.Find("Marker"), nullptr) << name;
        EXPECT_EQ(world.activeSceneName(), name);
    }
}

// Like templates, scenes stay inside their folder, whoever names them (a flag, a behaviour).
TEST_F(SceneAlias, NamesThatLeaveTheScenesFolderAreRefused) {
    World world(WorldOptions{root_, 1});
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    for (const std::string& name : std::vector<std::string>{"../secret", (root_ / "secret").string(), "Main/../../secret", ""}) {
        EXPECT_TRUE(world.scenes().Path(name).empty()) << name;
        auto loaded = world.LoadSceneNow(name);
        ASSERT_FALSE(loaded) << name;
        EXPECT_NE(loaded.error().find("not a scene name"), std::string::npos) << loaded.error();
    }
    EXPECT_EQ(world.activeSceneName(), "Main");
}

TEST_F(SceneAlias, AnAliasToNothingFailsAndKeepsTheScene) {
    World world(WorldOptions{root_, 1});
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    auto loaded = world.LoadSceneNow("away");
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("Missing.json"), std::string::npos) << loaded.error();
    EXPECT_EQ(world.activeSceneName(), "Main");
}

TEST_F(SceneAlias, WithoutATableNamesAreFiles) {
    fs::remove(root_ / "scenes" / "aliases.txt");
    World world(WorldOptions{root_, 1});
    EXPECT_EQ(world.scenes().Path("main"), root_ / "scenes" / "main.json");
}

}  // namespace
}  // namespace engine
