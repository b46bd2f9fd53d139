// No game test reaches the real network: before each test the gift icon's
// connectivity check answers "online" at once. Tests about going offline put
// their own answer in place in their set-up.
#include "game/ads/IcoPresent.h"

#include <gtest/gtest.h>

namespace {

class NoNetwork : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        game::IcoPresent::probe = [](const std::string&) { return true; };
    }
};

[[maybe_unused]] const bool kInstalled = (::testing::UnitTest::GetInstance()->listeners().Append(new NoNetwork), true);

}  // namespace
