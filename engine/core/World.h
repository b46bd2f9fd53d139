#pragma once
// The world owns the scene objects, the clock, the random source, the templates
// and the scene in play, and runs the frame.
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Prefab;
class Resources;

using RoutineId = uint64_t;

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
enum class FramePhase {
    Input,
    Start,
    FixedUpdate,
    Physics,
    Contacts,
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

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // By resource path under templates/; null (and an error in the log) when it cannot be loaded.
    GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    void Destroy(GameObject* object, float delaySeconds = 0.f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // Every object alive, active or not, in creation order.
    const std::vector<GameObject*>& objects() const { return objects_; }
    size_t liveObjectCount() const;

    // Lookups see active objects only. A path ("Canvas/IcoSkullText") starts at a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // Routines.
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(Behaviour& owner);
    size_t runningRoutineCount() const;

    // Scenes. LoadScene takes effect at the end of the frame; LoadSceneNow at once.
    void LoadScene(std::string name);
    // Returns the error line when the scene cannot be loaded (and keeps the old one).
    std::optional<std::string> LoadSceneNow(const std::string& name);
    // Loads a scene from JSON text, as if it were the file sourceName.
    std::optional<std::string> LoadSceneFromText(const std::string& name, const std::string& json,
                                                 const std::string& sourceName = "<inline>");
    const std::string& activeSceneName() const { return activeScene_; }
    std::filesystem::path ScenePath(const std::string& name) const;

    void SetRecordTemplates(bool on) { recordTemplates_ = on; }
    const std::vector<CreatedTemplate>& createdTemplates() const { return createdTemplates_; }

    // Used by the loader: places a freshly built tree and wakes its behaviours.
    void Place(GameObject& root);
    void OnApplicationPause(bool paused);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;
    friend void detail::SuspendFor(Routine::Handle, RoutineWait::Kind, double);

    struct RoutineEntry {
        Routine::Handle handle;
        Behaviour* owner;
        RoutineId id;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedDestroy {
        ObjectRef object;
        double at;
    };
    struct TickList {
        std::vector<Behaviour*> items;
        bool hasHoles = false;
    };

    void RunStarts();
    void RunFixedSteps();
    template <auto Hook>
    void Tick(TickList& list);
    void ResumeRoutines();
    void FlushDestroys();
    void FlushSceneLoad();

    void Wake(Behaviour& b);
    void OnLiveChanged(Behaviour& b);
    void QueueStart(Behaviour& b);
    void DestroyNow(GameObject& object, std::vector<std::unique_ptr<GameObject>>& graveyard);
    void DestroyComponentNow(Component& c);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    void UnloadScene();
    std::optional<std::string> InstantiateScene(const Prefab& scene, const std::string& name);
    void ResumeOne(size_t index);

    WorldOptions options_;
    Time time_;
    Random random_;
    std::unique_ptr<Resources> resources_;
    std::vector<EngineSystem*> systems_;

    std::vector<GameObject*> objects_;  // creation order; owned through owned_
    std::vector<std::unique_ptr<GameObject>> owned_;
    bool objectsHaveHoles_ = false;

    uint64_t nextSerial_ = 1;
    std::vector<Behaviour*> startQueue_;
    TickList fixedUpdates_, updates_, lateUpdates_;

    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    Routine::promise_type* currentRoutine_ = nullptr;

    std::vector<ObjectRef> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;

    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    bool recordTemplates_ = false;
    std::vector<CreatedTemplate> createdTemplates_;
    double fixedAccumulator_ = 0.0;
};

template <class T>
T* World::FindObjectOfType() const {
    for (GameObject* go : objects_)
        if (go && go->activeInHierarchy() && !go->IsDestroying())
            if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    for (GameObject* go : objects_)
        if (go && go->activeInHierarchy() && !go->IsDestroying())
            for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
