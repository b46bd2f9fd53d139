// Every game test starts as a fresh process would: the shared records, the
// game's statics and the simulated platform libraries are put back first, and
// no test reaches the real network (the gift icon's connectivity check answers
// "online" at once; tests about going offline put their own answer in place).
#include "tests/game/FreshProcess.h"

#include "game/ads/IcoPresent.h"
#include "game/core/ProcessState.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

bool suiteSharesState = false;

void Fresh() {
    game::ResetProcessState();
    game::IcoPresent::probe = [](const std::string&) { return true; };
}

class FreshProcess : public ::testing::EmptyTestEventListener {
    // Before the suite's own set-up, so a shared world starts fresh too.
    void OnTestSuiteStart(const ::testing::TestSuite&) override {
        suiteSharesState = false;
        Fresh();
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!suiteSharesState) Fresh();
    }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { suiteSharesState = false; }
};

[[maybe_unused]] const bool kInstalled = (::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess), true);

}  // namespace

void ShareStateAcrossSuite() { suiteSharesState = true; }

}  // namespace gametest
