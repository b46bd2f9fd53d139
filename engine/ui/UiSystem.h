#pragma once
// Lays out every active canvas, hands its pictures and glyphs to the renderer
// as quads, and takes the pointer in front of the world: a press on a raycast
// target is the UI's (so a full-screen image shields everything behind it), and
// a button clicks when the press and the release land on it.
//
// Layout happens in the animation phase of headless frames (tests and dumps see
// current rectangles and texts), in CollectQuads when a window draws, and again
// before presses are hit-tested; the screen size comes from the pointer
// router's screenSize, which the window keeps up to date.
//
// It also runs the menus for keyboard and gamepad (FocusNavigator): the
// buttons a player can reach on the front-most canvas that takes the pointer
// are the focus targets, a ring shows the focused one, Enter or A presses it,
// and Escape (B too while the cursor is free) presses that canvas's back
// binding (UiBack). While the cursor is captured for looking, only Escape
// counts: the other keys and the pad belong to the game then.
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Pointer.h"
#include "engine/core/Quad2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Input;
class UiBack;

class UiSystem final : public EngineSystem, public QuadSource, public PointerHandler {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void Animate(World& world, float deltaTime) override;
    void CollectQuads(const Vec2& screenSize, std::vector<Quad2D>& out) override;
    bool HandlePointer(World& world, const PointerEvent& event) override;
    void OnObjectDestroyed(World& world, GameObject& object) override;
    // After the pointer router: menu keys act on what the clicks left.
    void DispatchPointer(World& world) override;

    // Lays out all canvases for this screen size now.
    void Layout(const Vec2& screenSize);
    // The screen the pointer router reports.
    Vec2 screenSize() const;
    // The last layout's quads, in draw order.
    const std::vector<Quad2D>& quads() const { return quads_; }

    // The object whose graphic a press here would land on, or null.
    GameObject* RaycastTarget(const Vec2& screen) const;
    bool IsPointerOverUi(const Vec2& screen) const { return RaycastTarget(screen) != nullptr; }
    // The button pressed last, kept until the next press lands elsewhere.
    GameObject* selected() const { return selected_.Get(); }
    // A button's rectangle as last laid out (null when it has no raycast graphic).
    const UiRect* ButtonRect(const Button& button) const;
    // The button that clicked last, and how many clicks there were in all.
    Button* lastClicked() const { return lastClicked_.Get(); }
    uint64_t clickCount() const { return clicks_; }

    // Presses a button as a click does (false when it cannot be pressed now).
    bool Press(Button& button);
    // The buttons a player can reach on the front-most canvas, as last laid out.
    std::span<const FocusTarget> focusTargets() const { return targets_; }
    // The back binding Escape would press now, or null.
    UiBack* ActiveBack() const;
    FocusNavigator& navigator() { return navigator_; }

    // Canvases announce themselves when they come alive.
    void Track(Canvas& canvas);

    // Asked at every layout: true while the player reads a right-to-left
    // language. Canvases then lay out as in a mirror (anchors, pivots, offsets
    // and horizontal text alignment flip left for right) unless a canvas opts
    // out; pictures themselves are not flipped. Unset: left to right.
    std::function<bool()> rightToLeft;
    // Whether the last layout was mirrored.
    bool mirrored() const { return mirrored_; }

private:
    struct Frame;  // one object's placement during layout
    struct Hit {
        UiRect rect;
        ObjectRef object;
        Ref<Button> button;  // the nearest enabled, interactable button at or above it
        int canvas = 0;      // index of its root canvas in roots_
    };
    struct Back {
        Ref<UiBack> back;
        int canvas = 0;
    };
    struct PointerPress {
        bool taken = false;
        Ref<Button> button;
    };
    void EnsureRegistered();
    void EnsureLaidOut();
    void Visit(GameObject& object, const Frame& parent, int order, int canvas, bool isRoot);
    const Hit* HitAt(const Vec2& screen) const;
    int ActiveCanvas() const;
    void GatherTargets();
    void AppendFocusRing();
    NavInput ReadNavigation(const Input& input);

    World& world_;
    PointerRouter* router_ = nullptr;
    SpriteCache sprites_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> roots_;
    std::vector<Quad2D> quads_;
    std::vector<Hit> hits_;  // in draw order: the last one is in front
    std::vector<PointerPress> presses_;  // by pointer id
    std::vector<Back> backs_;     // in draw order
    std::vector<FocusTarget> targets_;
    FocusNavigator navigator_;
    Vec2 lastMouse_{-1.f};
    ObjectRef selected_;
    Ref<Button> lastClicked_;
    uint64_t clicks_ = 0;
    uint64_t laidOutFrame_ = UINT64_MAX;
    bool stale_ = true;
    bool mirrored_ = false;
};

}  // namespace engine
