#pragma once
// The world owns the scene objects, the clock, the random source, the templates
// and the scene in play, and runs the frame.
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Prefab;
class Resources;

struct WorldOptions {
    std::filesystem::path contentRoot = DefaultContentRoot();
    std::optional<uint64_t> seed;  // none: seeded from the clock
    static std::filesystem::path DefaultContentRoot();
};

// One record per template created, for tests and tools.
struct CreatedTemplate {
    std::string path;
    ObjectRef object;
    uint64_t frame = 0;
};

// The frame's phases, in the order Frame() runs them.
enum class FramePhase : uint8_t {
    Input,
    Start,
    FixedUpdate,  // each fixed step: FixedUpdate, the physics step, then contact callbacks
    Pointer,
    Update,
    Routines,
    Navigation,
    Animation,
    LateUpdate,
    Draw,
    Destroy,
    SceneLoad,
};
const char* ToString(FramePhase phase);

// The frame order, written once: Frame() runs exactly this list.
inline constexpr FramePhase kFrameOrder[] = {
    FramePhase::Input,      FramePhase::Start,   FramePhase::FixedUpdate, FramePhase::Pointer,
    FramePhase::Update,     FramePhase::Routines, FramePhase::Navigation, FramePhase::Animation,
    FramePhase::LateUpdate, FramePhase::Draw,    FramePhase::Destroy,     FramePhase::SceneLoad,
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame of deltaTime seconds of real time through every phase.
    void Frame(float deltaTime);
    bool headless = true;  // no draw phase; the window's owner clears it

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Resources& resources() { return *resources_; }
    const std::filesystem::path& contentRoot() const { return options_.contentRoot; }

    // Systems run their hooks in the order added; `first` puts one ahead of all
    // (a test's scripted input must be posted before the input system samples).
    void AddSystem(EngineSystem* system, bool first = false);
    void RemoveSystem(EngineSystem* system);
    // Tells every system that a mirrored component changed (see EngineSystem).
    void NotifyComponentChanged(Component& component);
    // Every system, in the order their hooks run.
    const std::vector<EngineSystem*>& systems() const { return systems_; }
    // The first system of that kind (standard or added), or null.
    template <class T>
    T* system() const;

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // At a world position and rotation, then put under parent (keeping that pose).
    GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // With the template's own transform, taken as local to parent (UI under a canvas).
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    // By resource path under templates/; null (and an error in the log) when it cannot be loaded.
    GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    void Destroy(GameObject* object, float delaySeconds = 0.f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // Every object alive, active or not, in creation order (as GameObject*).
    auto objects() const {
        return std::views::transform(objects_, [](const std::unique_ptr<GameObject>& go) { return go.get(); });
    }
    size_t liveObjectCount() const;

    // Lookups see active objects only. A path ("Canvas/IcoSkullText") starts at a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Grows whenever an object may have become findable by name: placed, switched
    // on (itself or through a parent) or renamed. A caller that found nothing may
    // skip looking again for as long as it stays the same.
    uint64_t findableEpoch() const { return findableEpoch_; }

    // Routines.
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(Behaviour& owner);
    size_t runningRoutineCount() const;

    // The scene in play (see Scenes); the three below are its common entry points.
    Scenes& scenes() { return scenes_; }
    const Scenes& scenes() const { return scenes_; }
    // Takes effect at the end of the frame.
    void LoadScene(std::string name) { scenes_.Load(std::move(name)); }
    // At once; on an error the old scene stays.
    Result<void> LoadSceneNow(const std::string& name) { return scenes_.LoadNow(name); }
    const std::string& activeSceneName() const { return scenes_.activeName(); }

    void SetRecordTemplates(bool on) { recordTemplates_ = on; }
    const std::vector<CreatedTemplate>& createdTemplates() const { return createdTemplates_; }

    // Used by the loader: puts freshly built trees into the world and wakes their behaviours.
    void Place(const std::vector<GameObject*>& roots);
    // Creates an object that is not in the world yet (the loader fills it, then Place).
    GameObject* CreateUnplaced(std::string name);
    // Used by Scenes: destroys every object not kept across loads, at once.
    void DestroySceneObjects();
    // Used by Scenes: hands a loaded scene's settings to every system.
    void NotifySceneLoaded(const nlohmann::json& settings);
    void OnApplicationPause(bool paused);

    // Sees each phase as it begins; for tests of the frame order.
    void SetPhaseObserver(std::function<void(FramePhase)> observer) { phaseObserver_ = std::move(observer); }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;
    struct DelayedDestroy {
        ObjectRef object;
        double at;
    };
    struct TickList {
        std::vector<Behaviour*> items;  // by execution order, then creation
        std::vector<Behaviour*> incoming;
        void MergeIncoming();
    };

    void RunPhase(FramePhase phase);
    void RunStarts();
    void RunFixedSteps();
    template <auto Hook>
    void Tick(TickList& list);
    void FlushDestroys();

    void RefreshActive(GameObject& object);
    void ActivateAll(std::vector<Component*>& changed);
    void OnLiveChanged(Behaviour& b);
    void QueueStart(Behaviour& b);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void FreeGraveyard();
    static void CollectTree(GameObject& root, std::vector<GameObject*>& out);

    WorldOptions options_;
    Time time_;
    Random random_;
    std::unique_ptr<Resources> resources_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> standardSystems_;

    std::vector<std::unique_ptr<GameObject>> objects_;   // placed, in creation order
    std::vector<std::unique_ptr<GameObject>> unplaced_;  // being built, until Place
    bool anyFreeing_ = false;                            // DestroyNow marked objects for FreeGraveyard
    std::vector<std::unique_ptr<Component>> componentGraveyard_;

    uint64_t nextSerial_ = 1;
    uint64_t findableEpoch_ = 0;
    std::vector<Behaviour*> startQueue_;
    TickList fixedUpdates_, updates_, lateUpdates_;

    RoutineScheduler routines_;

    std::vector<ObjectRef> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;

    Scenes scenes_{*this};
    bool recordTemplates_ = false;
    std::vector<CreatedTemplate> createdTemplates_;
    double fixedAccumulator_ = 0.0;
    std::function<void(FramePhase)> phaseObserver_;
    std::vector<Behaviour*> startBatch_;
    std::vector<Component*> activationScratch_;
};

template <class T>
T* World::system() const {
    for (EngineSystem* s : systems_)
        if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
}

template <class T>
T* World::FindObjectOfType() const {
    for (const auto& go : objects_)
        if (go->activeInHierarchy() && !go->IsDestroying())
            if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& go : objects_)
        if (go->activeInHierarchy() && !go->IsDestroying())
            for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
