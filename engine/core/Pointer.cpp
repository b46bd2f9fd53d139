/*
 * Keeps handlers sorted by falling priority and offers each queued event to them until one takes
 * it. Events are delivered in the order they were posted.
 */
#include "engine/core/Pointer.h"

#include <algorithm>

namespace engine {

void PointerRouter::AddHandler(PointerHandler* handler, int priority) {
    // Adding a handler again moves it to the new priority instead of listing it twice. Equal
    // priorities keep the order of adding.
    RemoveHandler(handler);
    handlers_.push_back({handler, priority});
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
}

void PointerRouter::RemoveHandler(PointerHandler* handler) {
    std::erase_if(handlers_, [&](const Entry& e) { return e.handler == handler; });
}

void PointerRouter::DispatchPointer(World& world) {
    // Handlers may post while we deliver; those events wait for the next frame.
    delivering_.swap(queue_);
    for (const PointerEvent& e : delivering_)
        for (const Entry& h : handlers_)
            if (h.handler->HandlePointer(world, e)) break;
    // Must end empty, as the next swap makes this vector the posting queue.
    delivering_.clear();
}

}  // namespace engine
