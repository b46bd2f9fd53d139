#pragma once
// A headless world with its input system and a recorder standing where the
// world's colliders take pointer events.
#include "engine/core/Pointer.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace enginetest {

struct PointerLog final : engine::PointerHandler {
    std::vector<engine::PointerEvent> events;
    bool HandlePointer(engine::World&, const engine::PointerEvent& e) override {
        events.push_back(e);
        return false;
    }
};

class InputFixture : public ::testing::Test {
protected:
    InputFixture() { router.AddHandler(&picked, engine::PointerRouter::kWorldPriority); }
    ~InputFixture() override { router.RemoveHandler(&picked); }

    engine::Harness h;
    engine::Input& input = *h.world().system<engine::Input>();
    engine::PointerRouter& router = *h.world().system<engine::PointerRouter>();
    PointerLog picked;  // what reaches world picking

    void Touch(int finger, engine::TouchPhase phase, engine::Vec2 at) { input.PostTouch(finger, phase, at); }
};

}  // namespace enginetest
