#pragma once
// Runs jobs 0..count-1 on a few threads (the caller's among them), each job
// on one thread; returns when all are done. Jobs write only their own slots,
// so the outcome does not depend on which thread ran what.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

// Up to four, never more than the machine has: a build shares the machine
// with the game it serves.
inline int NavThreads(int wanted) {
    const int hardware = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return wanted > 0 ? wanted : std::min(4, hardware);
}

// fn(job, worker) for every job; worker (0..threads-1) picks per-thread scratch.
template <class Fn>
void RunParallel(int count, int threads, Fn&& fn) {
    threads = std::clamp(threads, 1, std::max(1, count));
    std::atomic<int> next{0};
    auto work = [&](int worker) {
        for (int job = next++; job < count; job = next++) fn(job, worker);
    };
    std::vector<std::thread> helpers;
    for (int w = 1; w < threads; ++w) helpers.emplace_back(work, w);
    work(0);
    for (std::thread& t : helpers) t.join();
}

}  // namespace engine
