// Opening web addresses (only http/https, never through a shell) and the
// network reachability answer.
#include "engine/app/Application.h"

#include "../../support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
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

TEST(Reachability, TestsCanPinTheAnswer) {
    Application::OverrideReachability(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::NotReachable);
    Application::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::OverrideReachability(std::nullopt);
    (void)Application::internetReachability();  // the real check answers without throwing or blocking
}

}  // namespace
