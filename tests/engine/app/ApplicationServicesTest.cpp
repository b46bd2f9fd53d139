// Opening web addresses (only http/https, never through a shell) and the
// network reachability answer.
#include "engine/app/Application.h"

#include "../../support/LogCapture.h"
#include "../../support/ScopedEnv.h"
#include "../../support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Application;

struct UrlCase {
    const char* url;
    bool opens;
};

class OpenUrl : public ::testing::Test {
protected:
    std::vector<std::vector<std::string>> launched;
    void SetUp() override {
        Application::SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override { Application::SetUrlLauncher(nullptr); }
};

TEST_F(OpenUrl, OnlyWellFormedWebAddressesReachTheBrowser) {
    const UrlCase cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    testsupport::LogCapture log;
    for (const UrlCase& c : cases) {
        launched.clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u) << c.url;
    }
    EXPECT_FALSE(log.warnings.empty());
}

TEST_F(OpenUrl, ShellCharactersStayInsideOneArgument) {
    const std::string url = "https://example.org/?q=$(touch${IFS}/tmp/pwned);rm&x=`id`|cat";
    ASSERT_TRUE(Application::OpenURL(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

// The real opener, stood in for by a script on PATH that will not finish until
// the test lets it: the game must not wait for it (it once froze for as long as
// the opener ran), and the address still arrives whole as one argument.
TEST(OpenUrlForReal, ASlowOpenerNeverHoldsTheGame) {
    testsupport::TempDir dir;
    const std::string d = dir.path().string();
    dir.Write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + d + "/got'\n"
                          "while [ ! -e '" + d + "/release' ]; do sleep 0.02; done\ntouch '" + d + "/done'\n");
    std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
    testsupport::ScopedEnv path("PATH", (d + ":/usr/bin:/bin").c_str());
    const std::string url = "https://example.org/a?q=$(id)&x=`id`";
    ASSERT_TRUE(Application::OpenURL(url));  // returns while the opener still waits
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "done"));
    dir.Write("release", "");
    for (int i = 0; i < 500 && !std::filesystem::exists(dir.path() / "done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "done"));
    std::ifstream got(dir.path() / "got");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(got), {}), url);
}

TEST(OpenUrlForReal, AMissingOpenerIsReported) {
    testsupport::TempDir empty;
    testsupport::ScopedEnv path("PATH", empty.path().c_str());
    testsupport::LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.org/"));
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("xdg-open"), std::string::npos);
}

TEST(Reachability, TestsCanPinTheAnswer) {
    Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::NotReachable);
    Application::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::OverrideReachability(std::nullopt);
    (void)Application::internetReachability();  // the real check answers without throwing or blocking
}

}  // namespace
