/*
 * Lays out the canvases, collects their quads and routes pointer, keyboard and gamepad input to
 * buttons. Layout rebuilds everything from scratch: Visit walks each root canvas depth first,
 * filling quads_, hits_ and backs_ in drawing order, so a later entry lies in front of an earlier
 * one. Hit tests, the back binding and the focus targets all read those lists, which makes that
 * order matter. Input goes through EnsureLaidOut first, and whatever may change the UI sets stale_
 * so that the lists are built again.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBack.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Local units of an object map to the screen as offset + scale × point; its
// rectangle is given around its pivot.
struct UiSystem::Frame {
    Vec2 offset{0.f};
    Vec2 scale{1.f};
    UiRect local;
    // Product of the enabled groups from the root down to here.
    float alpha = 1.f;
    // Once a group turns this or interactable off, nothing deeper can turn it on again.
    bool blocks = true;
    bool interactable = true;
    bool mirrored = false;
    // The nearest enabled button at or above the object, so a graphic inside a button presses it.
    Button* button = nullptr;
};

namespace {

// A rectangle's placement as seen in a mirror standing on its parent's
// vertical centre line: what hugged the left edge now hugs the right one.
struct Placement {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
};
// The anchors trade places so that min stays below max: x from 0 to 0.25 becomes 0.75 to 1. A
// pivot at 0 goes to 1 and an offset of 20 becomes -20.
Placement Mirrored(Placement p) {
    return {{1.f - p.anchorMax.x, p.anchorMin.y},
            {1.f - p.anchorMin.x, p.anchorMax.y},
            {1.f - p.pivot.x, p.pivot.y},
            {-p.anchoredPosition.x, p.anchoredPosition.y}};
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), sprites_(world.contentRoot()) { EnsureRegistered(); }

UiSystem::~UiSystem() {
    // At world teardown the router may be gone already; the world's list tells.
    if (PointerRouter* router = world_.system<PointerRouter>()) router->RemoveHandler(this);
}

// The router may not exist yet when this system is built, so Animate tries again until it is
// found.
void UiSystem::EnsureRegistered() {
    if (router_) return;
    router_ = world_.system<PointerRouter>();
    if (router_) router_->AddHandler(this, PointerRouter::kUiPriority);
}

Vec2 UiSystem::screenSize() const { return router_ ? router_->screenSize : Vec2(1280.f, 720.f); }

// A canvas already in the list is not added twice, which would draw it twice.
void UiSystem::Track(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Animate(World& world, float) {
    EnsureRegistered();
    // A window lays out when it collects quads; headless frames do it here.
    if (world.headless) Layout(screenSize());
}

void UiSystem::CollectQuads(const Vec2& screen, std::vector<Quad2D>& out) {
    Layout(screen);
    out.insert(out.end(), quads_.begin(), quads_.end());
}

// The lists still describe the destroyed object until the next layout.
void UiSystem::OnObjectDestroyed(World&, GameObject&) { stale_ = true; }

// At most one layout per frame on this path, unless something marked the lists stale.
void UiSystem::EnsureLaidOut() {
    if (stale_ || laidOutFrame_ != world_.time().frameCount) Layout(screenSize());
}

void UiSystem::Layout(const Vec2& screen) {
    quads_.clear();
    hits_.clear();
    backs_.clear();
    roots_.clear();
    // Drops references to canvases that are gone; the loop below dereferences the rest without a
    // check.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        GameObject& go = c->gameObject();
        if (!c->enabled() || !go.activeInHierarchy() || go.IsDestroying()) continue;
        const Transform* parent = go.transform().parent();
        // The search starts at the parent, since from the object itself it would find this very
        // canvas.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;  // drawn with its root
        roots_.push_back(c);
    }
    // Serials are unique, so the order is total: a plain sort (no scratch buffer) always agrees.
    std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationSerial() < b->creationSerial();
    });
    mirrored_ = rightToLeft && rightToLeft();
    for (size_t i = 0; i < roots_.size(); ++i) {
        Canvas* c = roots_[i];
        // Bands kept by canvases drawn above this one (a banner) are not its to use.
        float bottom = 0.f, top = 0.f;
        for (const Canvas* above : roots_) {
            // Canvases with an equal sortingOrder take no room from each other. Several bands on
            // one edge overlap rather than add up, so the largest counts.
            if (above->sortingOrder <= c->sortingOrder) continue;
            const float scale = above->ScaleFor(screen);
            bottom = std::max(bottom, above->reserveBottom * scale);
            top = std::max(top, above->reserveTop * scale);
        }
        // On a 1280 × 720 screen with a 100 pixel bottom band this is 1280 × 620, shifted up by
        // 100 through root.offset. The height stays at 1 pixel or more even when bands fill the
        // screen.
        const Vec2 area(screen.x, std::max(1.f, screen.y - bottom - top));
        Frame root;
        root.mirrored = mirrored_ && c->mirrorRightToLeft;
        c->scaleFactor_ = c->ScaleFor(area);
        c->size_ = area / c->scaleFactor_;
        root.offset = Vec2(0.f, bottom);
        root.scale = Vec2(c->scaleFactor_);
        root.local = {Vec2(0.f), c->size_};
        // The index into roots_ travels with each hit and back binding, and tells later which
        // canvas it belongs to.
        Visit(c->gameObject(), root, c->sortingOrder, static_cast<int>(i), true);
    }
    // Targets need the complete hit list, and the ring needs the targets, so both wait until all
    // canvases are visited.
    GatherTargets();
    AppendFocusRing();
    laidOutFrame_ = world_.time().frameCount;
    stale_ = false;
}

// Places one object, emits its graphics and then visits its children with the frame it worked out.
// An inactive object ends the walk here, so its whole subtree neither draws nor takes presses.
void UiSystem::Visit(GameObject& go, const Frame& parent, int order, int canvas, bool isRoot) {
    if (!go.activeSelf() || go.IsDestroying()) return;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    for (const auto& c : go.components()) {
        const TypeInfo& t = c->type();
        // Type addresses are compared, so only these exact classes match, not classes derived from
        // them.
        if (&t == &RectTransform::StaticType()) rt = static_cast<RectTransform*>(c.get());
        else if (&t == &CanvasGroup::StaticType()) group = static_cast<CanvasGroup*>(c.get());
        else if (&t == &Button::StaticType()) button = static_cast<Button*>(c.get());
        else if (&t == &UiBack::StaticType() && c->enabled())
            backs_.push_back({Ref<UiBack>(static_cast<UiBack*>(c.get())), canvas});
    }

    Frame f = parent;
    Vec2 size = parent.local.size();
    if (!isRoot) {
        // Anchors span a part of the parent's rectangle; without a RectTransform
        // an object fills its parent, which suits plain grouping objects.
        Vec2 pivot(0.5f), pivotAt = parent.local.center();
        Vec3 lp = go.transform().localPosition();
        if (rt) {
            Placement p{rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition};
            if (f.mirrored) p = Mirrored(p);
            const Vec2 aMin = parent.local.min + p.anchorMin * size;
            const Vec2 aMax = parent.local.min + p.anchorMax * size;
            // In a parent 400 wide, anchors 0 to 1 span 400 and a sizeDelta of -20 leaves 380.
            // With equal anchors the span is 0 and sizeDelta is the whole size.
            size = aMax - aMin + rt->sizeDelta;
            pivot = p.pivot;
            pivotAt = aMin + (aMax - aMin) * pivot + p.anchoredPosition;
        }
        // Movement by code has to be reflected too, or a sideways shift would run against the
        // mirrored layout.
        if (f.mirrored) lp.x = -lp.x;
        const Vec3& ls = go.transform().localScale();
        // The offset becomes the pivot's place on screen, which is why the scale below acts about
        // the pivot. With a parent at 100 and scale 2, a pivot at 30 lands on 160.
        f.offset = parent.offset + parent.scale * (pivotAt + Vec2(lp.x, lp.y));
        f.scale = parent.scale * Vec2(ls.x, ls.y);
        // A pivot of 0.25 on a width of 100 gives -25 to 75.
        f.local = {-pivot * size, (Vec2(1.f) - pivot) * size};
    }
    const Vec2 a = f.offset + f.scale * f.local.min, b = f.offset + f.scale * f.local.max;
    // A negative scale swaps the corners, and Contains needs min below max.
    const UiRect screenRect{glm::min(a, b), glm::max(a, b)};
    if (rt) {
        rt->screenRect_ = screenRect;
        rt->size_ = size;
    }
    if (group && group->enabled()) {
        f.alpha *= Clamp01(group->alpha);
        f.blocks = f.blocks && group->blocksRaycasts;
        f.interactable = f.interactable && group->interactable;
    }
    if (button && button->enabled()) f.button = button;
    // A button that is switched off gives null here, but its graphic still records a hit below and
    // so keeps the press from what lies behind.
    Button* clickable = f.button && f.interactable && f.button->interactable ? f.button : nullptr;

    const GraphicContext context{screenRect, std::fabs(f.scale.y), f.alpha, order, sprites_, quads_, f.mirrored};
    for (const auto& c : go.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        g->AppendQuads(context);
        // Recorded whatever the alpha, and left out when a group above lets presses through.
        if (g->raycastTarget && f.blocks) hits_.push_back({screenRect, ObjectRef(&go), Ref<Button>(clickable), canvas});
    }
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), f, order, canvas, false);
}

// Walks backwards because the last hit was drawn in front. Hits whose object has gone since the
// layout are passed over.
const UiSystem::Hit* UiSystem::HitAt(const Vec2& screen) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->object && it->rect.Contains(screen)) return &*it;
    return nullptr;
}

GameObject* UiSystem::RaycastTarget(const Vec2& screen) const {
    const Hit* hit = HitAt(screen);
    return hit ? hit->object.Get() : nullptr;
}

// Prefers a graphic on the button's own object, then the first one below it that leads to the
// button. The pointer goes into hits_ and lasts until the next layout.
const UiRect* UiSystem::ButtonRect(const Button& button) const {
    const Hit* any = nullptr;
    for (const Hit& h : hits_) {
        if (h.object.Get() == &button.gameObject()) return &h.rect;
        if (!any && h.button.Get() == &button) any = &h;
    }
    return any ? &any->rect : nullptr;
}

// Returns true when the UI takes the event. Each pointer id has its own slot, so several fingers
// can press at once without mixing up their buttons.
bool UiSystem::HandlePointer(World&, const PointerEvent& event) {
    EnsureLaidOut();
    if (event.pointerId < 0) return false;
    const auto id = static_cast<size_t>(event.pointerId);
    if (presses_.size() <= id) presses_.resize(id + 1);
    PointerPress& press = presses_[id];
    const Hit* hit = HitAt(event.screen);

    if (event.kind == PointerEvent::Kind::Press) {
        press = {};
        if (!hit) return false;
        press.taken = true;
        // Stays null for a plain blocking graphic; the press is still taken, and so is its
        // release.
        press.button = hit->button;
        selected_ = hit->button ? ObjectRef(&hit->button->gameObject()) : ObjectRef();
        return true;
    }
    // A release belongs to whoever took its press.
    if (!press.taken) return false;
    Button* pressed = press.button.Get();
    // The slot is emptied before Press runs the click, so no reference into presses_ is used
    // afterwards.
    press = {};
    // The release must land on the same button. Sliding off cancels the click, though the event
    // still counts as taken.
    if (pressed && hit && hit->button.Get() == pressed) Press(*pressed);
    return true;
}

// The one way to click, shared by pointer, focus and back. The state is checked again because it
// may have changed since the layout.
bool UiSystem::Press(Button& button) {
    if (!button.enabled() || !button.interactable || !button.gameObject().activeInHierarchy()) return false;
    // Recorded before Click runs, after which the button is not touched again.
    lastClicked_ = &button;
    ++clicks_;
    button.Click();
    stale_ = true;  // the click may have opened or closed UI
    return true;
}

// ---------------------------------------------------------------- keyboard and gamepad

// The front-most canvas that takes the pointer: the one whose graphic is hit last.
int UiSystem::ActiveCanvas() const { return hits_.empty() ? -1 : hits_.back().canvas; }

// A button counts when a press on the middle of its rectangle would reach it,
// so buttons under a panel's shade are out of reach, as they are for the mouse.
void UiSystem::GatherTargets() {
    targets_.clear();
    const int active = ActiveCanvas();
    for (const Hit& h : hits_) {
        Button* b = h.button.Get();
        if (!b || h.canvas != active) continue;
        // A button with several graphics has several hits but becomes one target.
        const bool known = std::any_of(targets_.begin(), targets_.end(),
                                       [b](const FocusTarget& t) { return t.button.Get() == b; });
        if (known) continue;
        const UiRect* rect = ButtonRect(*b);
        // Tests the centre as a real press would: if the front hit there leads elsewhere, the
        // button is left out.
        const Hit* front = rect ? HitAt(rect->center()) : nullptr;
        if (front && front->button.Get() == b) targets_.push_back({h.button, *rect});
    }
    if (const UiBack* back = ActiveBack())
        for (FocusTarget& t : targets_) t.isBack = t.button.Get() == back->Target();
}

// Walks backwards so that the binding visited last on the active canvas answers first. It is
// checked again here, as it may have been disabled or destroyed since the layout.
UiBack* UiSystem::ActiveBack() const {
    const int active = ActiveCanvas();
    for (auto it = backs_.rbegin(); it != backs_.rend(); ++it)
        if (it->canvas == active && it->back && it->back->enabled()) return it->back.Get();
    return nullptr;
}

void UiSystem::AppendFocusRing() {
    const int at = navigator_.FocusedIndex(targets_);
    if (at < 0) return;
    const UiRect& r = targets_[static_cast<size_t>(at)].rect;
    // A focused target implies at least one hit on the active canvas, so back() and the roots_
    // index are valid here.
    const int order = roots_[static_cast<size_t>(hits_.back().canvas)]->sortingOrder;
    constexpr float kWidth = 3.f, kGap = 3.f;
    const Color ring(1.f, 0.82f, 0.35f, 1.f);
    // A button from x 100 to 200 gets an inner edge at 97 and 203 and an outer one at 94 and 206.
    // The bottom and top strips include the corners, so no strips overlap.
    const Vec2 lo = r.min - Vec2(kGap), hi = r.max + Vec2(kGap);
    const UiRect sides[] = {
        {{lo.x - kWidth, lo.y - kWidth}, {hi.x + kWidth, lo.y}},  // bottom
        {{lo.x - kWidth, hi.y}, {hi.x + kWidth, hi.y + kWidth}},  // top
        {{lo.x - kWidth, lo.y}, {lo.x, hi.y}},                    // left
        {{hi.x, lo.y}, {hi.x + kWidth, hi.y}},                    // right
    };
    for (const UiRect& side : sides) {
        Quad2D q;
        q.min = side.min;
        q.max = side.max;
        q.color = ring;
        q.order = order;
        quads_.push_back(q);
    }
}

NavInput UiSystem::ReadNavigation(const Input& input) {
    NavInput nav;
    nav.deltaTime = world_.time().unscaledDeltaTime;
    using B = GamepadButton;
    const Vec2 stick = input.leftStick();
    constexpr float kStickPush = 0.5f;
    // One direction per frame, vertical before horizontal: a stick pushed diagonally past the
    // threshold both ways moves up or down.
    if (input.GetKey(Key::Up) || input.GetGamepadButton(B::DpadUp) || stick.y > kStickPush) nav.held = NavDirection::Up;
    else if (input.GetKey(Key::Down) || input.GetGamepadButton(B::DpadDown) || stick.y < -kStickPush) nav.held = NavDirection::Down;
    else if (input.GetKey(Key::Left) || input.GetGamepadButton(B::DpadLeft) || stick.x < -kStickPush) nav.held = NavDirection::Left;
    else if (input.GetKey(Key::Right) || input.GetGamepadButton(B::DpadRight) || stick.x > kStickPush) nav.held = NavDirection::Right;
    if (input.GetKeyDown(Key::Tab)) nav.tab = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift) ? -1 : 1;
    nav.submit = input.GetKeyDown(Key::Return) || input.GetGamepadButtonDown(B::A);
    const Vec2 mouse = input.mousePosition();
    // Only a mouse that moved hovers; one lying still over a button would otherwise pull the focus
    // back from the keys every frame. (-1, -1) means there is no earlier position to compare with.
    if (lastMouse_ != Vec2(-1.f) && mouse != lastMouse_) nav.hover = mouse;
    lastMouse_ = mouse;
    return nav;
}

// Handles the frame's keys and gamepad: back first, then nothing more while the cursor is
// captured, then the navigator.
void UiSystem::DispatchPointer(World& world) {
    const Input* input = world.system<Input>();
    if (!input) return;
    EnsureLaidOut();
    const bool captured = input->cursorLocked();
    // Escape works even while the cursor is captured; the gamepad's B does not.
    const bool back = input->GetKeyDown(Key::Escape) || (!captured && input->GetGamepadButtonDown(GamepadButton::B));
    if (back) {
        if (UiBack* binding = ActiveBack())
            if (Button* target = binding->Target()) Press(*target);
        // A back press uses up the frame even when no binding answers it, so no focus move or
        // submit follows.
        return;
    }
    if (captured) {
        lastMouse_ = Vec2(-1.f);  // the pointer does not hover while it looks around
        return;
    }
    // Kept only for comparison: targets_ and the ring's quads date from the last layout, so a
    // moved focus needs a new one.
    const Button* before = navigator_.focused();
    if (Button* pressed = navigator_.Step(targets_, ReadNavigation(*input))) Press(*pressed);
    if (navigator_.focused() != before) stale_ = true;  // the ring follows at the next layout
}

}  // namespace engine
