#pragma once
// The timed loops of the frame benchmarks: a whole frame per iteration, or one
// behaviour's tick alone, with the allocations they made reported per frame or tick.
#include "AllocationCounter.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/core/Install.h"
#include "game/core/ProcessState.h"
#include "game/core/VariblesGlobal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace bench {

// A chapter scene as a fresh desktop start sees it, in the given difficulty (0
// ghost, 1 classic); false, with the benchmark skipped, when the scene does not load.
inline bool StartChapter(engine::Harness& h, benchmark::State& state, const char* scene, int gameMode) {
    game::ResetProcessState();
    game::Install(h.world());
    game::VariblesGlobal::_Device = "desktop";
    game::VariblesGlobal::GameMode = gameMode;
    if (auto loaded = h.LoadScene(scene); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return false;
    }
    return true;
}

inline bool StartChapterOne(engine::Harness& h, benchmark::State& state, int gameMode) {
    return StartChapter(h, state, "game", gameMode);
}

// The load of a chapter scene up to its first frame, timed by hand.
inline void TimeChapterLoads(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        engine::Harness h;
        const auto start = std::chrono::steady_clock::now();
        if (!StartChapter(h, state, scene, 0)) return;
        h.Step(1);  // the scene arrives at the end of a frame and starts in the next
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!h.Find("FPSController")) state.SkipWithError("the chapter scene has no \"FPSController\"");
    }
}

inline void StepFramesCountingAllocations(benchmark::State& state, engine::Harness& h) {
    AllocationProbe probe;
    uint64_t frames = 0;
    for (auto _ : state) {
        h.Step(1);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(probe.Count()) / static_cast<double>(frames);
}

// The world steps untimed between ticks, so the behaviour meets a live scene.
inline void TickCountingAllocations(benchmark::State& state, engine::Harness& h, engine::Behaviour& behaviour) {
    uint64_t ticks = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.Step(1);
        state.ResumeTiming();
        AllocationProbe probe;
        behaviour.Update();
        allocations += probe.Count();
        ++ticks;
    }
    state.counters["allocs/tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
}

// The player of a chase benchmark: stands at one of the chaser's own points
// (they lie on the walkable ground) and, whenever an adult comes within 3 m,
// jumps to the point whose nearest adult is farthest away, so no chase ends in
// a capture. MovePlayer goes in the harness's input hook.
struct Evader {
    static constexpr float kTooClose = 3.f;
    engine::GameObject* player = nullptr;
    std::vector<engine::GameObject*> adults;  // whoever must not catch the player
    std::vector<engine::Vec3> points;
    size_t at = 0;
    int jumps = 0;

    void Jump() {
        float best = -1.f;
        for (size_t i = 0; i < points.size(); ++i) {
            float nearest = std::numeric_limits<float>::max();
            for (auto* adult : adults) nearest = std::min(nearest, glm::distance(points[i], adult->transform().position()));
            if (nearest > best) best = nearest, at = i;
        }
        ++jumps;
    }

    void MovePlayer(uint64_t frame) {
        const engine::Vec3 here = player->transform().position();
        for (auto* adult : adults)
            if (glm::distance(adult->transform().position(), here) < kTooClose) Jump();
        const float wobble = 0.3f * std::sin(static_cast<float>(frame) * 0.2f);
        player->transform().SetPosition(points[at] + engine::Vec3(wobble, 0.95f, 0.f));
    }
};

}  // namespace bench
