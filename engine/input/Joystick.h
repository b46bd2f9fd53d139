#pragma once
// What the two on-screen sticks share: a finger claimed when it presses inside
// the stick's area, and the finger's offset from the base centre over the handle
// range as the direction (components -1..1, length at most 1). A claimed press
// is taken at the pointer router, behind the HUD buttons and in front of the
// world's colliders, so it never picks anything in the world.
//
// Placement is data: with "units": "fraction" (the default) points are fractions
// of the screen's width and height and lengths fractions of its shorter side;
// with "pixels" everything is in pixels from the bottom-left corner.
#include "engine/core/Behaviour.h"
#include "engine/core/Pointer.h"
#include "engine/input/TouchHud.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Input;

class Joystick : public Behaviour, public PointerHandler, public TouchControl {
public:
    static constexpr int kPointerPriority = 50;  // between UI (100) and world colliders (0)

    ~Joystick() override;

    std::string units = "fraction";
    float radius = 0.12f;      // of the base
    float handleRange = 1.f;   // full deflection at this many base radii from the centre
    float handleSize = 0.45f;  // handle radius, in base radii
    Color baseColor{1.f, 1.f, 1.f, 0.3f};
    Color handleColor{1.f, 1.f, 1.f, 0.6f};
    int drawOrder = 500;
    // The press and release also go on to the world behind the stick. A look
    // area covering half the screen must not make what lies there untouchable:
    // a short tap on a thing still uses it, a drag only looks.
    bool sharePresses = false;

    Vec2 Direction() const { return direction_; }
    bool pressed() const { return finger_ != 0; }
    int fingerId() const { return finger_; }  // 0 while no finger holds it
    // As if the finger were lifted: direction zero and the finger let go. A finger
    // still on the screen is not taken back; only a new press claims the stick again.
    void Reset();

    void Fields(FieldBinder& f) override;
    std::optional<std::string> Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual bool StartsHere(const Vec2& point, const Vec2& screen) const = 0;
    virtual Vec2 BaseOnPress(const Vec2& point, const Vec2& screen) const = 0;
    // Where the base rests with no finger on it; none: hidden until pressed.
    virtual std::optional<Vec2> RestingBase(const Vec2& screen) const = 0;
    virtual void OnFingerDown() {}
    virtual void OnDrag() {}
    virtual void OnFingerUp() {}

    Vec2 ToPixels(const Vec2& point, const Vec2& screen) const;
    float ToPixels(float length, const Vec2& screen) const;
    float RangePixels(const Vec2& screen) const { return ToPixels(radius * handleRange, screen); }

private:
    bool HandlePointer(World& world, const PointerEvent& event) override;
    void AfterSample(const Input& input) override;
    void AppendQuads(const Vec2& screen, std::vector<Quad2D>& out) const override;
    void Follow(const Vec2& finger);
    void Drag(const Vec2& finger);
    void Release();
    void Unregister();

    Input* input_ = nullptr;
    PointerRouter* router_ = nullptr;
    int finger_ = 0;
    int ignoredFinger_ = 0;  // let go by Reset while still down; its release is still ours
    Vec2 base_{0.f};
    Vec2 direction_{0.f};
    float range_ = 1.f;  // handle range in pixels, taken at the press
};

// The movement stick: the base sits at a fixed spot.
class FixedJoystick final : public Joystick {
    OLDHOUSE_TYPE(FixedJoystick)
public:
    Vec2 center{0.16f, 0.25f};

    void Fields(FieldBinder& f) override;

protected:
    bool StartsHere(const Vec2& point, const Vec2& screen) const override;
    Vec2 BaseOnPress(const Vec2&, const Vec2& screen) const override { return ToPixels(center, screen); }
    std::optional<Vec2> RestingBase(const Vec2& screen) const override { return ToPixels(center, screen); }
};

// The look stick: the base appears where the finger lands inside the area. It
// raises `moved` each time it follows a drag of its handle and clears it when a
// finger goes down on it and when the finger is lifted, so the look turns only
// in frames in which the finger moves. Each write is told to Input::onLookStickMoved.
class DynamicJoystick final : public Joystick {
    OLDHOUSE_TYPE(DynamicJoystick)
public:
    Vec4 area{0.5f, 0.f, 1.f, 1.f};  // xMin, yMin, xMax, yMax
    bool moved = false;

    void Fields(FieldBinder& f) override;
    std::optional<std::string> Validate() const override;

protected:
    bool StartsHere(const Vec2& point, const Vec2& screen) const override;
    Vec2 BaseOnPress(const Vec2& point, const Vec2&) const override { return point; }
    std::optional<Vec2> RestingBase(const Vec2&) const override { return std::nullopt; }
    void OnFingerDown() override { SetMoved(false); }
    void OnDrag() override { SetMoved(true); }
    void OnFingerUp() override { SetMoved(false); }

private:
    void SetMoved(bool value);
};

}  // namespace engine
