#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   Routine Door::OpenLater() {
//       co_await WaitForSeconds(2);   // game time: stretches with the time scale
//       Open();
//   }
//   ... StartCoroutine(OpenLater());
//
// A routine runs at once up to its first wait, then resumes in the frame's
// routine phase. Deactivating or destroying its object stops it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Time;

struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double wakeAt = 0.0;           // for the second waits
    uint64_t notBeforeFrame = 0;   // a routine never resumes in the frame it waited
    std::function<bool()> until;   // for WaitUntil
};

class Routine {
public:
    struct promise_type {
        const Time* clock = nullptr;
        RoutineWait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
void SuspendFor(Routine::Handle h, RoutineWait::Kind kind, double seconds);
}

// Waits this many seconds of scaled game time (forever while the time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWait::Kind::GameSeconds, seconds); }
    void await_resume() const noexcept {}
};

// Waits in unscaled time: menus and fades that run while the game is paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWait::Kind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h, RoutineWait::Kind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::SuspendFor(h, RoutineWait::Kind::Until, 0);
        h.promise().wait.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
