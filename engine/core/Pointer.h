#pragma once
// Presses and releases of the mouse or a finger, queued by input and handed out
// in the pointer phase of the frame: each event goes to the handlers in falling
// priority until one takes it, so the UI (in front) shadows the colliders behind.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct PointerEvent {
    enum class Kind : uint8_t { Press, Release };
    Kind kind = Kind::Press;
    Vec2 screen{0.f};  // pixels from the bottom-left corner
    int pointerId = 0; // 0 the mouse, fingers from 1
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // True when the event was taken and must not reach handlers behind.
    virtual bool HandlePointer(World& world, const PointerEvent& event) = 0;
};

class PointerRouter final : public EngineSystem {
public:
    static constexpr int kUiPriority = 100;
    static constexpr int kWorldPriority = 0;

    void Post(const PointerEvent& event) { queue_.push_back(event); }
    void AddHandler(PointerHandler* handler, int priority);
    void RemoveHandler(PointerHandler* handler);
    // Screen size in pixels, for the handlers that turn points into rays.
    Vec2 screenSize{1280.f, 720.f};

    void DispatchPointer(World& world) override;

private:
    struct Entry {
        PointerHandler* handler;
        int priority;
    };
    std::vector<Entry> handlers_;
    std::vector<PointerEvent> queue_, delivering_;
};

}  // namespace engine
