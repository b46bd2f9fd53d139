/*
 * Decides which button holds the menu focus, from nothing but the target rectangles and one frame
 * of input. Step is the per-frame entry: it first rescues a lost focus, then lets hover, Tab and
 * the held direction move it, in that order, and answers a submit last, so a press acts on the
 * focus as this frame left it. The static helpers only pick an index; Move stores the choice.
 * Indices hold for the list of that one call, while focused_ keeps the button itself from frame to
 * frame.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

Vec2 Unit(NavDirection d) {
    switch (d) {
        case NavDirection::Up: return {0.f, 1.f};
        case NavDirection::Down: return {0.f, -1.f};
        case NavDirection::Left: return {-1.f, 0.f};
        case NavDirection::Right: return {1.f, 0.f};
    }
    return {0.f, 0.f};
}

// Rows a few pixels apart still read as one row.
constexpr float kRowPixels = 8.f;

}  // namespace

// From a centre at (0, 0) going Right, a target at (100, 30) scores 100 + 2 × 30 = 160 and loses
// to one at (150, 0) with 150. On equal scores the earlier target stays.
int FocusNavigator::Neighbour(std::span<const FocusTarget> targets, int from, NavDirection direction) {
    if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
    const Vec2 d = Unit(direction);
    const Vec2 at = targets[static_cast<size_t>(from)].rect.center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        if (i == from) continue;
        const Vec2 offset = targets[static_cast<size_t>(i)].rect.center() - at;
        const float along = offset.x * d.x + offset.y * d.y;
        // A pixel or less of progress counts as level, so neighbours in the same row are not
        // reached by Up or Down.
        if (along <= 1.f) continue;  // not that way
        const float aside = std::fabs(offset.x * d.y - offset.y * d.x);
        const float score = along + 2.f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

int FocusNavigator::InReadingOrder(std::span<const FocusTarget> targets, int from, int step) {
    const int n = static_cast<int>(targets.size());
    if (n == 0) return -1;
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    auto row = [&](int i) { return std::lround(targets[static_cast<size_t>(i)].rect.center().y / kRowPixels); };
    // Rows are compared as rounded buckets, not by pairwise distance, which keeps the order
    // consistent for std::sort: centres at y 398 and 403 both give row 50.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (row(a) != row(b)) return row(a) > row(b);  // y grows upwards: the top row first
        const float ax = targets[static_cast<size_t>(a)].rect.center().x;
        const float bx = targets[static_cast<size_t>(b)].rect.center().x;
        return ax != bx ? ax < bx : a < b;
    });
    const auto it = std::find(order.begin(), order.end(), from);
    // Without a current target, a forward step lands on the first in order and a backward one on
    // the last.
    if (it == order.end()) return order[step >= 0 ? 0 : static_cast<size_t>(n - 1)];
    const int at = static_cast<int>(it - order.begin());
    // The second + n handles a negative remainder: from place 0, step -1 of 3 gives -1, then 2.
    return order[static_cast<size_t>(((at + step) % n + n) % n)];
}

int FocusNavigator::First(std::span<const FocusTarget> targets) {
    const int first = InReadingOrder(targets, -1, 1);
    // The counter ends the walk after one round, so a list of nothing but back buttons falls
    // through to its first entry.
    for (int i = first, n = 0; i >= 0 && n < static_cast<int>(targets.size()); i = InReadingOrder(targets, i, 1), ++n)
        if (!targets[static_cast<size_t>(i)].isBack) return i;
    return first;
}

int FocusNavigator::FocusedIndex(std::span<const FocusTarget> targets) const {
    const Button* focused = focused_.Get();
    if (!focused) return -1;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].button.Get() == focused) return static_cast<int>(i);
    return -1;
}

// An index out of range leaves the focus alone, so a -1 from Neighbour simply stops at the edge.
void FocusNavigator::Move(std::span<const FocusTarget> targets, int index) {
    if (index < 0 || index >= static_cast<int>(targets.size())) return;
    focused_ = targets[static_cast<size_t>(index)].button;
    hadFocus_ = true;
}

Button* FocusNavigator::Step(std::span<const FocusTarget> targets, const NavInput& input) {
    // A panel opened over the focus, or the focus's screen went: carry on in front.
    if (FocusedIndex(targets) < 0 && hadFocus_ && !targets.empty()) Move(targets, First(targets));

    if (input.hover)
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets[i].rect.Contains(*input.hover)) Move(targets, static_cast<int>(i));

    if (input.tab != 0) Move(targets, InReadingOrder(targets, FocusedIndex(targets), input.tab));

    bool go = false;
    // A new direction moves at once and restarts the long delay; letting go only resets the timer.
    if (input.held != heldBefore_) {
        go = input.held.has_value();
        repeatIn_ = kRepeatDelay;
    } else if (input.held) {
        repeatIn_ -= input.deltaTime;
        if (repeatIn_ <= 0.f) {
            go = true;
            // Adding instead of assigning carries the overshoot over: at -0.02 the next repeat is
            // due in 0.10 s.
            repeatIn_ += kRepeatInterval;
        }
    }
    heldBefore_ = input.held;
    if (go) {
        const int at = FocusedIndex(targets);
        Move(targets, at < 0 ? First(targets) : Neighbour(targets, at, *input.held));
    }

    if (!input.submit) return nullptr;
    const int at = FocusedIndex(targets);
    if (at >= 0) return focused_.Get();
    // Nothing focused yet: the first press only shows where the focus is.
    Move(targets, First(targets));
    return nullptr;
}

}  // namespace engine
