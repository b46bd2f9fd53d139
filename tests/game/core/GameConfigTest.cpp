// The configuration file: what it sets, and one clear line for each thing it
// gets wrong while everything else in it still counts.
#include "../../support/TempDir.h"

#include "engine/app/Application.h"
#include "game/core/GameConfig.h"
#include "game/core/VariblesGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

using Address = GameConfig::Address;

class Config : public ::testing::Test {
protected:
    // The settings and the launcher are shared by the whole process, so both are put back. The
    // launcher set in a test below refers to a local counter that is gone by now.
    void TearDown() override {
        GameConfig::Clear();
        engine::Application::SetUrlLauncher(nullptr);
    }
    testsupport::TempDir dir;
};

TEST_F(Config, TheShippedFileSetsEveryUnitAndAddress) {
    // Load returns the problems as text, so an empty string means the file had none.
    EXPECT_EQ(GameConfig::Load(OLDHOUSE_CONTENT_DIR), "");
    // Searching backwards from position 0 can match only at the start, which makes rfind a test
    // for the prefix.
    for (Address a : {Address::StorePage, Address::DeveloperPage, Address::PrivacyPolicy, Address::ConnectivityProbe,
                      Address::Discord, Address::TikTok, Address::YouTube, Address::Telegram, Address::Instagram})
        EXPECT_EQ(GameConfig::Get(a).rfind("https://", 0), 0u);
    EXPECT_FALSE(VariblesGlobal::ADinter.empty());
}

TEST_F(Config, ABadKeyIsOneLineAndOnlyThatFeatureGoes) {
    // Three things are wrong on purpose: ADinter is no unit, storePage is no web address, and
    // telegram is left out.
    dir.Write("config.json", R"({
      "adUnits": {"ADbanner": "ca-app-pub-1/2", "ADinter": "not a unit", "ADrewad": "ca-app-pub-1/3",
                  "ADbannerYandex": "R-M-1-2", "ADinterYandex": "R-M-1-3", "ADrewadYandex": "R-M-1-4"},
      "addresses": {"storePage": "file:///etc/passwd", "developerPage": "https://dev.example/",
                    "privacyPolicy": "https://privacy.example/", "connectivityProbe": "https://probe.example/",
                    "discord": "https://d.example/", "tiktok": "https://t.example/", "youtube": "https://y.example/",
                    "instagram": "https://i.example/"}})");
    const std::string problems = GameConfig::Load(dir.path());
    EXPECT_NE(problems.find("adUnits.ADinter"), std::string::npos) << problems;
    EXPECT_NE(problems.find("addresses.storePage: expected an http or https address"), std::string::npos) << problems;
    EXPECT_NE(problems.find("addresses.telegram"), std::string::npos) << problems;
    // Each problem ends with a line break, so three breaks mean the well-formed keys raised no
    // complaint.
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 3) << problems;
    // A refused value reads as empty, while its neighbours in the same group keep theirs.
    EXPECT_EQ(VariblesGlobal::ADinter, "");
    EXPECT_EQ(VariblesGlobal::ADbanner, "ca-app-pub-1/2");
    EXPECT_EQ(GameConfig::Get(Address::StorePage), "");
    EXPECT_EQ(GameConfig::Get(Address::DeveloperPage), "https://dev.example/");

    int opened = 0;
    // Stands in for the system's way of opening a page: it counts the call and reports success, so
    // no browser starts.
    engine::Application::SetUrlLauncher([&](const std::vector<std::string>&) { return ++opened, true; });
    EXPECT_FALSE(GameConfig::Open(Address::StorePage));
    EXPECT_TRUE(GameConfig::Open(Address::DeveloperPage));
    // One call for two Opens: the empty address was turned down before the launcher was reached.
    EXPECT_EQ(opened, 1);
}

TEST_F(Config, AMissingOrBrokenFileIsOneLine) {
    // Nothing has been written to the directory yet, so this is the case of the absent file.
    EXPECT_NE(GameConfig::Load(dir.path()).find("cannot open"), std::string::npos);
    dir.Write("config.json", "[1, 2");
    const std::string problems = GameConfig::Load(dir.path());
    EXPECT_NE(problems.find("not a JSON object"), std::string::npos);
    // Text that cannot be parsed gives a single line, not a further one for each key it fails to
    // supply.
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1);
}

}  // namespace
}  // namespace game
