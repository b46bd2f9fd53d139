// The golden run: a fixed scene, seed and frame count end in one exact state.
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistration.h"
#include "engine/testing/Harness.h"
#include "tests/support/Loaded.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Walks to a random point, waits a random while in a routine, and again.
class Wanderer : public Behaviour {
    OLDHOUSE_TYPE(Wanderer)
public:
    float speed = 1.f;
    Vec3 goal{0.f};
    void Fields(FieldBinder& f) override { f("speed", speed); }
    void Start() override { StartCoroutine(Wander()); }
    void Update() override {
        transform().SetPosition(MoveTowards(transform().position(), goal, speed * time().deltaTime));
    }
    Routine Wander() {
        for (;;) {
            goal = Vec3(random().Range(-10.f, 10.f), 0.f, random().Range(-10.f, 10.f));
            co_await WaitForSeconds(random().Range(1, 4));
        }
    }
};
OLDHOUSE_REGISTER(Wanderer)

uint64_t RunScene(uint64_t seed) {
    HarnessOptions o;
    o.seed = seed;
    o.contentRoot = OLDHOUSE_TEST_DATA;
    Harness h(o);
    EXPECT_TRUE(Loaded(h.LoadScene("determinism")));
    h.Step(600);
    return h.StateHash();
}

}  // namespace

TEST(DeterminismTest, SameSeedSameState) {
    const uint64_t first = RunScene(1);
    EXPECT_EQ(first, RunScene(1));
    EXPECT_NE(first, RunScene(2));
}

TEST(DeterminismTest, GoldenHash) {
    // If this moves, something changed how a run unfolds. Make sure that was
    // meant (a change to the frame order, the clock or the random source), then
    // update the value.
    EXPECT_EQ(RunScene(1), 0x27787f7c296ca9a9ull);
}
