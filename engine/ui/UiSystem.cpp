#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Local units of an object map to the screen as offset + scale × point; its
// rectangle is given around its pivot.
struct UiSystem::Frame {
    Vec2 offset{0.f};
    Vec2 scale{1.f};
    UiRect local;
    float alpha = 1.f;
    bool blocks = true;
    bool interactable = true;
    Button* button = nullptr;
};

UiSystem::UiSystem(World& world) : world_(world), sprites_(world.contentRoot()) { EnsureRegistered(); }

UiSystem::~UiSystem() {
    // At world teardown the router may be gone already; the world's list tells.
    if (PointerRouter* router = world_.system<PointerRouter>()) router->RemoveHandler(this);
}

void UiSystem::EnsureRegistered() {
    if (router_) return;
    router_ = world_.system<PointerRouter>();
    if (router_) router_->AddHandler(this, PointerRouter::kUiPriority);
}

Vec2 UiSystem::screenSize() const { return router_ ? router_->screenSize : Vec2(1280.f, 720.f); }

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

void UiSystem::OnObjectDestroyed(World&, GameObject&) { stale_ = true; }

void UiSystem::EnsureLaidOut() {
    if (stale_ || laidOutFrame_ != world_.time().frameCount) Layout(screenSize());
}

void UiSystem::Layout(const Vec2& screen) {
    quads_.clear();
    hits_.clear();
    roots_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        GameObject& go = c->gameObject();
        if (!c->enabled() || !go.activeInHierarchy() || go.IsDestroying()) continue;
        const Transform* parent = go.transform().parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;  // drawn with its root
        roots_.push_back(c);
    }
    // Serials are unique, so the order is total: a plain sort (no scratch buffer) always agrees.
    std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationSerial() < b->creationSerial();
    });
    for (Canvas* c : roots_) {
        // Bands kept by canvases drawn above this one (a banner) are not its to use.
        float bottom = 0.f, top = 0.f;
        for (const Canvas* above : roots_) {
            if (above->sortingOrder <= c->sortingOrder) continue;
            const float scale = above->ScaleFor(screen);
            bottom = std::max(bottom, above->reserveBottom * scale);
            top = std::max(top, above->reserveTop * scale);
        }
        const Vec2 area(screen.x, std::max(1.f, screen.y - bottom - top));
        Frame root;
        c->scaleFactor_ = c->ScaleFor(area);
        c->size_ = area / c->scaleFactor_;
        root.offset = Vec2(0.f, bottom);
        root.scale = Vec2(c->scaleFactor_);
        root.local = {Vec2(0.f), c->size_};
        Visit(c->gameObject(), root, c->sortingOrder, true);
    }
    laidOutFrame_ = world_.time().frameCount;
    stale_ = false;
}

void UiSystem::Visit(GameObject& go, const Frame& parent, int order, bool isRoot) {
    if (!go.activeSelf() || go.IsDestroying()) return;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    for (const auto& c : go.components()) {
        const TypeInfo& t = c->type();
        if (&t == &RectTransform::StaticType()) rt = static_cast<RectTransform*>(c.get());
        else if (&t == &CanvasGroup::StaticType()) group = static_cast<CanvasGroup*>(c.get());
        else if (&t == &Button::StaticType()) button = static_cast<Button*>(c.get());
    }

    Frame f = parent;
    Vec2 size = parent.local.size();
    if (!isRoot) {
        // Anchors span a part of the parent's rectangle; without a RectTransform
        // an object fills its parent, which suits plain grouping objects.
        Vec2 pivot(0.5f), pivotAt = parent.local.center();
        if (rt) {
            const Vec2 aMin = parent.local.min + rt->anchorMin * size;
            const Vec2 aMax = parent.local.min + rt->anchorMax * size;
            size = aMax - aMin + rt->sizeDelta;
            pivot = rt->pivot;
            pivotAt = aMin + (aMax - aMin) * pivot + rt->anchoredPosition;
        }
        const Vec3& lp = go.transform().localPosition();
        const Vec3& ls = go.transform().localScale();
        f.offset = parent.offset + parent.scale * (pivotAt + Vec2(lp.x, lp.y));
        f.scale = parent.scale * Vec2(ls.x, ls.y);
        f.local = {-pivot * size, (Vec2(1.f) - pivot) * size};
    }
    const Vec2 a = f.offset + f.scale * f.local.min, b = f.offset + f.scale * f.local.max;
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
    Button* clickable = f.button && f.interactable && f.button->interactable ? f.button : nullptr;

    const GraphicContext context{screenRect, std::fabs(f.scale.y), f.alpha, order, sprites_, quads_};
    for (const auto& c : go.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        g->AppendQuads(context);
        if (g->raycastTarget && f.blocks) hits_.push_back({screenRect, ObjectRef(&go), Ref<Button>(clickable)});
    }
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), f, order, false);
}

const UiSystem::Hit* UiSystem::HitAt(const Vec2& screen) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->object && it->rect.Contains(screen)) return &*it;
    return nullptr;
}

GameObject* UiSystem::RaycastTarget(const Vec2& screen) const {
    const Hit* hit = HitAt(screen);
    return hit ? hit->object.Get() : nullptr;
}

const UiRect* UiSystem::ButtonRect(const Button& button) const {
    const Hit* any = nullptr;
    for (const Hit& h : hits_) {
        if (h.object.Get() == &button.gameObject()) return &h.rect;
        if (!any && h.button.Get() == &button) any = &h;
    }
    return any ? &any->rect : nullptr;
}

bool UiSystem::HandlePointer(World&, const PointerEvent& event) {
    EnsureLaidOut();
    if (event.pointerId < 0) return false;
    const auto id = static_cast<size_t>(event.pointerId);
    if (presses_.size() <= id) presses_.resize(id + 1);
    Press& press = presses_[id];
    const Hit* hit = HitAt(event.screen);

    if (event.kind == PointerEvent::Kind::Press) {
        press = {};
        if (!hit) return false;
        press.taken = true;
        press.button = hit->button;
        selected_ = hit->button ? ObjectRef(&hit->button->gameObject()) : ObjectRef();
        return true;
    }
    // A release belongs to whoever took its press.
    if (!press.taken) return false;
    Button* pressed = press.button.Get();
    press = {};
    if (pressed && hit && hit->button.Get() == pressed && pressed->enabled() && pressed->interactable &&
        pressed->gameObject().activeInHierarchy()) {
        lastClicked_ = pressed;
        ++clicks_;
        pressed->Click();
        stale_ = true;  // the click may have opened or closed UI
    }
    return true;
}

}  // namespace engine
