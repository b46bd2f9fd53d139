/*
 * Drives the frame and owns the objects in it. Frame advances the clock and runs the phases in
 * kFrameOrder, each handing work to the systems, the routines or the sorted tick lists. Objects
 * begin in unplaced_, and Place moves them to objects_ and activates them; behaviours that become
 * live queue for Start and then join the tick lists. Destruction is queued, carried out by
 * FlushDestroys, and memory is released last by FreeGraveyard, because lists and queues hold raw
 * pointers until then.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/StandardSystems.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
// Delayed destruction ends at the first frame whose clock reaches it, whatever
// the rounding of summed frame times.
constexpr double kWaitEpsilon = 1e-6;

// Lower execution order first, then the older component, so -100 runs before 0 and equal orders
// run by creation. The tick lists are kept sorted by this same rule, which MergeIncoming depends
// on.
bool RunsBefore(const Component* a, const Component* b) {
    const int oa = a->type().executionOrder, ob = b->type().executionOrder;
    return oa != ob ? oa < ob : a->creationSerial() < b->creationSerial();
}
}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a phase without
// a name; "?" is left for values outside the enum.
const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::Start: return "Start";
        case FramePhase::FixedUpdate: return "FixedUpdate";
        case FramePhase::Pointer: return "Pointer";
        case FramePhase::Update: return "Update";
        case FramePhase::Routines: return "Routines";
        case FramePhase::Navigation: return "Navigation";
        case FramePhase::Animation: return "Animation";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::Draw: return "Draw";
        case FramePhase::Destroy: return "Destroy";
        case FramePhase::SceneLoad: return "SceneLoad";
    }
    return "?";
}

std::filesystem::path WorldOptions::DefaultContentRoot() {
    // A non-empty environment variable wins over the path built in at compile time; an empty one
    // counts as unset.
    if (const char* env = std::getenv("OLDHOUSE_CONTENT"); env && *env) return env;
#ifdef OLDHOUSE_CONTENT_DIR
    return OLDHOUSE_CONTENT_DIR;
#else
    return "content";
#endif
}

World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed ? *options_.seed : Random::ClockSeed()),
      resources_(std::make_unique<Resources>(options_.contentRoot)),
      routines_(time_) {
    // standardSystems_ owns these systems, while systems_ holds plain pointers in calling order.
    // Each maker receives this world, so this runs in the body, after the members are initialised.
    for (const StandardSystem& standard : StandardSystems()) {
        standardSystems_.push_back(standard.make(*this));
        AddSystem(standardSystems_.back().get());
    }
}

World::~World() {
    // Hooks do not run at teardown: the process (or test) is ending, not the scene.
    // Routines go first: their frames may hold pointers into the objects.
    routines_.Clear();
    objects_.clear();
    unplaced_.clear();
    FreeGraveyard();
    // The pointer list empties before the owners behind it, and both go after the objects.
    systems_.clear();
    standardSystems_.clear();
}

// Null and repeated systems are ignored, so a system gets one call per phase. Systems are not
// owned here: one added from outside must outlive its place in the list. Passing first puts it
// ahead of those already added.
void World::AddSystem(EngineSystem* system, bool first) {
    if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    if (first) systems_.insert(systems_.begin(), system);
    else systems_.push_back(system);
}
void World::NotifyComponentChanged(Component& component) {
    for (EngineSystem* s : systems_) s->OnComponentChanged(*this, component);
}
void World::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------- the frame

void World::Frame(float deltaTime) {
    // A long stall is cut to the maximum step and a negative delta becomes 0. In the background
    // the scaled delta is 0, so time stands still while unscaledTime goes on. With a timeScale of
    // 0.5, a 0.02 s frame adds 0.01 to time and 0.02 to unscaledTime.
    time_.unscaledDeltaTime = std::clamp(deltaTime, 0.f, Time::kMaximumDeltaTime);
    time_.deltaTime = time_.inBackground ? 0.f : time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;
    ++time_.frameCount;
    for (FramePhase phase : kFrameOrder) {
        if (phaseObserver_) phaseObserver_(phase);
        RunPhase(phase);
    }
}

void World::RunPhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            for (EngineSystem* s : systems_) s->SampleInput(*this);
            break;
        case FramePhase::Start: RunStarts(); break;
        case FramePhase::FixedUpdate: RunFixedSteps(); break;
        case FramePhase::Pointer:
            for (EngineSystem* s : systems_) s->DispatchPointer(*this);
            break;
        case FramePhase::Update: Tick<&Behaviour::Update>(updates_); break;
        case FramePhase::Routines: routines_.ResumeDue(); break;
        case FramePhase::Navigation:
            for (EngineSystem* s : systems_) s->MoveAgents(*this, time_.deltaTime);
            break;
        case FramePhase::Animation:
            for (EngineSystem* s : systems_) s->Animate(*this, time_.deltaTime);
            break;
        case FramePhase::LateUpdate: Tick<&Behaviour::LateUpdate>(lateUpdates_); break;
        case FramePhase::Draw:
            // Headless worlds skip the drawing calls, but the phase still takes place and the
            // observer still hears of it.
            if (!headless)
                for (EngineSystem* s : systems_) s->Draw(*this);
            break;
        case FramePhase::Destroy: FlushDestroys(); break;
        case FramePhase::SceneLoad: scenes_.FlushPending(); break;
    }
}

template <auto Hook>
void World::Tick(TickList& list) {
    // The list only grows in the start phase and shrinks in the destroy phase, so
    // it is stable here; objects destroyed this frame still tick until the flush.
    Behaviour* const* items = list.items.data();
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = items[i];
        // live_ is read just before each call, because a hook earlier in the same pass may have
        // disabled this behaviour.
        if (b->live_) (b->*Hook)();
    }
}

// Both halves must be sorted before the merge. With items of order -100, 0, 5 and incoming 0, -50,
// the incoming sort to -50, 0 and the result is -100, -50, 0, 0, 5, the older of the two zeros
// first.
void World::TickList::MergeIncoming() {
    if (incoming.empty()) return;
    std::sort(incoming.begin(), incoming.end(), RunsBefore);
    const auto mid = static_cast<std::ptrdiff_t>(items.size());
    items.insert(items.end(), incoming.begin(), incoming.end());
    std::inplace_merge(items.begin(), items.begin() + mid, items.end(), RunsBefore);
    incoming.clear();
}

void World::RunStarts() {
    if (startQueue_.empty()) return;
    startBatch_.swap(startQueue_);  // starts queued by these Starts wait for the next frame
    std::sort(startBatch_.begin(), startBatch_.end(), RunsBefore);
    for (Behaviour* b : startBatch_) {
        // Cleared before the checks below, so a behaviour skipped now can enter the queue again.
        b->startQueued_ = false;
        if (b->started_ || !b->live_ || b->pendingDestroy_) continue;  // re-queued when enabled again
        b->started_ = true;
        b->Start();
        const TypeInfo& t = b->type();
        // Only overridden hooks earn a place in a list. started_ is set before this point and
        // stops a second pass, so a behaviour joins each list once and stays there while disabled;
        // Tick skips it by live_.
        if (t.ticksFixedUpdate) fixedUpdates_.incoming.push_back(b);
        if (t.ticksUpdate) updates_.incoming.push_back(b);
        if (t.ticksLateUpdate) lateUpdates_.incoming.push_back(b);
    }
    startBatch_.clear();
    fixedUpdates_.MergeIncoming();
    updates_.MergeIncoming();
    lateUpdates_.MergeIncoming();
}

void World::RunFixedSteps() {
    // Scaled time is saved up and spent in whole steps, with the rest carried over. With a step of
    // 0.02, a first frame of 0.05 runs two steps and leaves 0.01. The epsilon lets a step run when
    // rounding leaves the sum just short.
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    // Hooks that read deltaTime during a step see the fixed step; the frame's own value is put
    // back after the loop for the later phases.
    time_.deltaTime = time_.fixedDeltaTime;
    while (fixedAccumulator_ + kWaitEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        Tick<&Behaviour::FixedUpdate>(fixedUpdates_);
        for (EngineSystem* s : systems_) s->PhysicsStep(*this, time_.fixedDeltaTime);
        // Contacts go out after every system has finished its physics step, so receivers see the
        // completed step.
        for (EngineSystem* s : systems_) s->DeliverContacts(*this);
    }
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

void World::OnApplicationPause(bool paused) {
    for (const auto& go : objects_)
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live_) b->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- objects and activation

GameObject* World::CreateUnplaced(std::string name) {
    // The world owns the object from here on, but lookups walk objects_ and OnLiveChanged ignores
    // unplaced objects, so it stays out of play until Place.
    return unplaced_.emplace_back(new GameObject(*this, std::move(name))).get();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    GameObject* go = CreateUnplaced(std::move(name));
    // The parent is set before Place, which reads the parent's active state. Passing false keeps
    // the local values, so the new object sits at the parent's origin.
    if (parent) go->transform().SetParent(&parent->transform(), false);
    Place({go});
    return go;
}

// Parents come before their children. Place and RefreshActive rely on this: they compute a child's
// active state from a parent's flag that must already be up to date.
void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectTree(c->gameObject(), out);
}

// The trees under these roots must still be unplaced, since each object gets a new owning pointer
// in objects_. All active flags are set before the first hook runs, so hooks see the whole group
// in its final state.
void World::Place(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> placed;
    for (GameObject* root : roots) CollectTree(*root, placed);
    ++findableEpoch_;
    // Ownership moves from the unplaced list to objects_, in tree order.
    for (GameObject* go : placed) go->placed_ = true;
    // release() gives up ownership without deleting; the raw pointers in placed carry the objects
    // over to objects_ below.
    for (auto& owned : unplaced_)
        if (owned->placed_) (void)owned.release();
    std::erase(unplaced_, nullptr);
    for (GameObject* go : placed) objects_.emplace_back(go);
    std::vector<Component*> changed;
    for (GameObject* go : placed) {
        const Transform* p = go->transform().parent();
        go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (go->activeInHierarchy_)
            for (auto& c : go->components_) changed.push_back(c.get());
    }
    ActivateAll(changed);
}

void World::RefreshActive(GameObject& object) {
    std::vector<Component*>& changed = activationScratch_;
    const size_t base = changed.size();  // activation hooks may nest another refresh
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* go : tree) {
        const Transform* p = go->transform().parent();
        // An unplaced object counts as inactive whatever its own flag says, so switching it on
        // before Place triggers nothing.
        const bool now = go->placed_ && go->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (now == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = now;
        if (now) ++findableEpoch_;
        for (auto& c : go->components_) changed.push_back(c.get());
    }
    // The list is copied out and the scratch cut back before hooks run, because a nested refresh
    // appends to the same vector and could move its storage.
    std::vector<Component*> mine(changed.begin() + static_cast<std::ptrdiff_t>(base), changed.end());
    changed.resize(base);
    ActivateAll(mine);
}

void World::ActivateAll(std::vector<Component*>& changed) {
    // Sorting spans all the objects involved, so execution order outranks tree position: a child's
    // component of order -100 is told before its parent's of order 0.
    std::stable_sort(changed.begin(), changed.end(), RunsBefore);
    // A hook may destroy a component later in the list; handles tell which are left.
    std::vector<HandleId> ids;
    ids.reserve(changed.size());
    for (Component* c : changed) ids.push_back(c->handle());
    for (HandleId id : ids)
        if (auto* c = static_cast<Component*>(HandleTable::Get(id))) c->OnStateChanged();
}

// Brings live_ into line with what the object and the enabled flag ask for, calling hooks on a
// change. Awake runs once, when the object is first active, even for a disabled behaviour.
void World::OnLiveChanged(Behaviour& b) {
    const GameObject& go = b.gameObject();
    if (!go.placed_) return;
    if (go.activeInHierarchy_ && !b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    // Worked out after Awake, which may itself have disabled the behaviour or asked for its
    // destruction.
    const bool shouldLive = b.enabled() && go.activeInHierarchy_ && !b.pendingDestroy_ && !go.freeing_;
    if (shouldLive == b.live_) {
        // A disabled behaviour may still have routines running, so they must be stopped here when
        // its object goes inactive although live_ does not change.
        if (!go.activeInHierarchy_) StopRoutines(b);
        return;
    }
    // Set before the hook, so a hook that leads back here finds the new state and does not fire
    // twice.
    b.live_ = shouldLive;
    if (shouldLive) {
        b.OnEnable();
        if (!b.started_) QueueStart(b);
    } else {
        b.OnDisable();
        // A disabled behaviour keeps its routines; an inactive object does not.
        if (!go.activeInHierarchy_) StopRoutines(b);
    }
}

// The flag keeps the queue free of duplicates: enabling, disabling and enabling again before the
// start phase gives one entry and one Start.
void World::QueueStart(Behaviour& b) {
    if (b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

size_t World::liveObjectCount() const { return objects_.size(); }

void World::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because DestroySceneObjects tests roots alone; keeping a child
    // therefore keeps its whole tree.
    if (object) object->transform().root().gameObject().dontDestroyOnLoad_ = true;
}

GameObject* World::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    GameObject* root = BuildPrefab(*this, prefab);
    if (!root) return nullptr;
    // The pose is set while the root has no parent to be relative to, then kept in world space
    // through SetParent, so position and rotation are world values even under a parent. Place
    // comes last, so activation hooks find pose and parent ready.
    root->transform().SetPositionAndRotation(position, rotation);
    if (parent) root->transform().SetParent(&parent->transform(), true);
    Place({root});
    if (recordTemplates_) createdTemplates_.push_back({prefab.name, root, time_.frameCount});
    return root;
}

GameObject* World::Instantiate(const Prefab& prefab, GameObject* parent) {
    GameObject* root = BuildPrefab(*this, prefab);
    if (!root) return nullptr;
    // With no pose given, the prefab's local values are kept and now count relative to the parent.
    if (parent) root->transform().SetParent(&parent->transform(), false);
    Place({root});
    if (recordTemplates_) createdTemplates_.push_back({prefab.name, root, time_.frameCount});
    return root;
}

GameObject* World::Instantiate(std::string_view path, GameObject* parent) {
    const Prefab* prefab = resources_->Load(path);
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}

GameObject* World::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    const Prefab* prefab = resources_->Load(path);
    return prefab ? Instantiate(*prefab, position, rotation, parent) : nullptr;
}

// ---------------------------------------------------------------- lookups

GameObject* World::Find(std::string_view nameOrPath) const {
    // A plain name matches an active object at any depth. A path must start at a parentless
    // object: "House/Door/Lock" looks for a root "House", then for "Door/Lock" beneath it. If that
    // root lacks the rest, later roots of the same name are tried.
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& go : objects_)
            if (go->activeInHierarchy_ && go->name() == nameOrPath) return go.get();
        return nullptr;
    }
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& go : objects_) {
        if (go->transform().parent() || !go->activeInHierarchy_ || go->name() != head) continue;
        // Transform::Find also returns inactive children, so the object found needs its own active
        // check.
        if (Transform* t = go->transform().Find(nameOrPath.substr(slash + 1)); t && t->gameObject().activeInHierarchy_)
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& go : objects_)
        if (go->activeInHierarchy_ && go->tag() == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go->activeInHierarchy_ && go->tag() == tag) out.push_back(go.get());
    return out;
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
    // Nothing runs on an inactive object; the routine is dropped unstarted.
    if (!owner.gameObject().activeInHierarchy_) return 0;
    return routines_.Start(owner, std::move(routine));
}
void World::StopRoutine(RoutineId id) { routines_.Stop(id); }
void World::StopRoutines(Behaviour& owner) { routines_.StopAll(owner); }
size_t World::runningRoutineCount() const { return routines_.runningCount(); }

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0.f) {
        // The delay runs on scaled time: a request at 10 with a delay of 2.5 falls due at 12.5,
        // and later if time is slowed or stopped. The object is not marked as pending until then.
        delayedDestroy_.push_back({object, time_.time + delaySeconds});
        return;
    }
    if (object->pendingDestroy_) return;
    // The mark makes repeated requests harmless; the object itself stays whole until the flush.
    object->pendingDestroy_ = true;
    pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingComponentDestroy_.push_back(component);
}

void World::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        // OnDestroy pairs with Awake: a behaviour whose object was never active gets neither.
        if (b->awoken_) b->OnDestroy();
        StopRoutines(*b);
    } else {
        c.OnStateChanged();
    }
    // Searched for after the hooks, since they may have added or removed components and shifted
    // positions in the vector.
    auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        c.removed_ = true;
        // Kept alive rather than freed, because tick lists and the start queue may still point at
        // it; removed_ tells FreeGraveyard to clear those entries first.
        componentGraveyard_.push_back(std::move(*it));
        go.components_.erase(it);
    }
}

void World::DestroyNow(GameObject& object) {
    // Covers an object asked for on its own as well as through its parent: the first call takes
    // the whole tree.
    if (object.freeing_) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The whole tree is marked before any hook, so a hook cannot start a second teardown of part
    // of it. Every OnDisable then runs before the first OnDestroy, which lets OnDestroy find the
    // rest of the tree already disabled.
    for (GameObject* go : tree) go->freeing_ = true;
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->live_) {
                b->live_ = false;
                b->OnDisable();
            }
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                if (b->awoken_) b->OnDestroy();
                StopRoutines(*b);
            }
    // Systems are told while the objects still exist, so they can look at them and drop what they
    // hold.
    for (GameObject* go : tree)
        for (EngineSystem* s : systems_) s->OnObjectDestroyed(*this, *go);
    // Unhook from a parent that stays; the dying subtree's own links die with it.
    if (Transform* p = object.transform().parent(); p && !p->gameObject().freeing_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()), siblings.end());
        object.transform().parent_ = nullptr;
    }
    // From here the active-only lookups pass over these objects, although they stay in objects_
    // until FreeGraveyard.
    for (GameObject* go : tree) go->activeInHierarchy_ = false;
    anyFreeing_ = true;
}

void World::FlushDestroys() {
    if (!delayedDestroy_.empty()) {
        for (auto& d : delayedDestroy_)
            if (time_.time + kWaitEpsilon >= d.at)
                if (GameObject* go = d.object.Get()) Destroy(go);
        // Uses the same due test as the loop above, so each request acted on is removed. Requests
        // whose object has already gone are dropped too.
        std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) {
            return !d.object || time_.time + kWaitEpsilon >= d.at;
        });
    }
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
    // Hooks may ask for more destruction; the loops pick that up in the same flush.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Component*> comps;
        // Swapped into a local list so that hooks can queue more without changing the vector being
        // walked. Components of an object already being freed are skipped, as DestroyNow has run
        // their hooks.
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps)
            if (!c->gameObject().freeing_) DestroyComponentNow(*c);
        std::vector<ObjectRef> objs;
        objs.swap(pendingDestroy_);
        for (ObjectRef& ref : objs)
            if (GameObject* go = ref.Get()) DestroyNow(*go);
    }
    // Memory goes once, after all the rounds, so raw component pointers queued along the way stay
    // valid until here.
    FreeGraveyard();
}

void World::FreeGraveyard() {
    if (!anyFreeing_ && componentGraveyard_.empty()) return;
    // The dying leave the world's lists first and are freed last, so no list
    // points at a freed object while a destructor runs.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    if (anyFreeing_)
        for (auto* list : {&objects_, &unplaced_}) {
            for (auto& owned : *list)
                if (owned->freeing_) graveyard.push_back(std::move(owned));
            std::erase(*list, nullptr);
        }
    anyFreeing_ = false;
    // This reads the behaviour and its object, so the lists must be purged before the two
    // graveyards are cleared below.
    auto dead = [](Behaviour* b) { return b->gameObject().freeing_ || b->removed_; };
    for (TickList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) std::erase_if(list->items, dead);
    std::erase_if(startQueue_, dead);
    graveyard.clear();
    componentGraveyard_.clear();
}

// ---------------------------------------------------------------- scenes

void World::DestroySceneObjects() {
    // Roots are gathered first because hooks run by DestroyNow may create objects and so change
    // objects_ during the walk. Children need no entry of their own, as they go with their root.
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (!go->transform().parent() && !go->dontDestroyOnLoad_) roots.push_back(go.get());
    for (GameObject* root : roots) DestroyNow(*root);
    // What was asked for objects that stay (kept across loads) still happens;
    // requests for the objects just gone are dropped before they are freed.
    std::erase_if(pendingComponentDestroy_, [](Component* c) { return c->gameObject().freeing_; });
    FreeGraveyard();
}

void World::NotifySceneLoaded(const nlohmann::json& settings) {
    for (EngineSystem* s : systems_) s->OnSceneLoaded(*this, settings);
}

}  // namespace engine
