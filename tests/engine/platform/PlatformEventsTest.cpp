// The libraries' mailbox: callbacks come in posting order in their due frame,
// never in the frame they were posted, and an owner that goes away, even from
// inside an earlier callback of the same frame, takes its callbacks with it.
#include "engine/platform/PlatformEvents.h"

#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::platform;
using platformtest::PlatformFixture;

namespace {

using PlatformEventsTest = PlatformFixture;

TEST_F(PlatformEventsTest, DeliversInOrderAndDropsWhatBelongsToAGoneOwner) {
    PlatformEvents& events = PlatformEvents::Of(world());
    Lifetime ad = NewLifetime(), other = NewLifetime();
    events.Post(ad, 2, Note("late"));
    events.Post(other, 1, [&] {
        Record("first");
        ad.reset();  // destroyed from a callback: its later callback must not run
    });
    events.Post(ad, 1, Note("cancelled"));
    events.Post(other, 0, [&] {
        Record("second");
        events.Post(other, 0, Note("posted while delivering"));
    });
    h.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "posted while delivering"}));
    EXPECT_EQ(frames[1] + 1, frames[2]) << "a callback posted during delivery waits a frame";
    EXPECT_EQ(events.pendingCount(), 0u);
}

}  // namespace
