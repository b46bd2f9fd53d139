#pragma once
// Runs the timed routines of a world: starts them, resumes the ones whose wait
// is over in the frame's routine phase, and stops them with their owner.
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

using RoutineId = uint64_t;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; 0 when it ended there.
    RoutineId Start(Behaviour& owner, Routine routine);
    // A routine stopped while it runs finishes the step it is in, then ends.
    void Stop(RoutineId id);
    void StopAll(Behaviour& owner);
    // The frame's routine phase.
    void ResumeDue();
    size_t runningCount() const;
    // Drops every routine without touching its owner (the owners go too).
    void Clear();

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner;
        RoutineId id;
        bool running = false;
        bool stopped = false;
    };
    bool Due(const RoutineWait& w) const;
    void Resume(size_t index);
    void Finish(Entry& e);

    const Time& clock_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
};

}  // namespace engine
