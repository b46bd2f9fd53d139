#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"

#include <algorithm>

namespace engine {
namespace {
// Waits end at the first frame whose clock reaches them; the margin absorbs the
// rounding of summing 1/60 s frames, so "2 s" means 120 frames, not 121.
constexpr double kWaitEpsilon = 1e-6;
}  // namespace

namespace detail {
void SuspendFor(Routine::Handle h, RoutineWait::Kind kind, double seconds) {
    Routine::promise_type& p = h.promise();
    const Time& t = *p.clock;
    p.wait.kind = kind;
    p.wait.until = nullptr;
    p.wait.notBeforeFrame = t.frameCount + 1;
    p.wait.wakeAt = (kind == RoutineWait::Kind::RealSeconds ? t.unscaledTime : t.time) + seconds;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    h.promise().clock = &clock_;
    const RoutineId id = nextId_++;
    entries_.push_back({h, &owner, id});
    ++owner.routines_;
    Resume(entries_.size() - 1);
    return id;
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.stopped = true;
    if (e.owner) --e.owner->routines_;
    e.owner = nullptr;
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.resume();
    // The list may have grown while the routine ran; its index has not moved.
    Entry& e = entries_[index];
    e.running = false;
    if (h.done() || e.stopped) Finish(e);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id != id || e.stopped) continue;
        e.stopped = true;
        if (!e.running) Finish(e);
        return;
    }
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    if (owner.routines_ == 0) return;
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            if (!e.running) Finish(e);
        }
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Due(const RoutineWait& w) const {
    if (clock_.frameCount < w.notBeforeFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return clock_.time + kWaitEpsilon >= w.wakeAt;
        case RoutineWait::Kind::RealSeconds: return clock_.unscaledTime + kWaitEpsilon >= w.wakeAt;
        case RoutineWait::Kind::Until: return !w.until || w.until();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    // Routines started by the ones resumed here join the list and wait for a later frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.stopped && !e.running && Due(e.handle.promise().wait)) Resume(i);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running; });
}

}  // namespace engine
