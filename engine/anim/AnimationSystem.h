#pragma once
// The animation step of the frame: moves every playing clip on, then poses every
// animated character. Controllers and clips are read once per world and shared.
// After the first frames (which read files and grow the lists) a step allocates
// nothing.
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class AnimationPlayer;
class Animator;
class AnimatorController;

class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    void Animate(World& world, float deltaTime) override;

    // Read on first use; null when the file is missing or broken (logged once).
    const AnimatorController* Controller(std::string_view name);
    const AnimationClip* Clip(std::string_view name);

    // Components call these the first time they are active; the system forgets
    // them by itself once they are destroyed.
    void Track(Animator& animator);
    void Track(AnimationPlayer& player);

private:
    template <class T>
    static void Step(std::vector<Ref<T>>& list, float deltaTime);
    template <class T, class Load>
    const T* Cached(std::map<std::string, std::unique_ptr<T>, std::less<>>& cache, std::string_view name, Load load);

    World& world_;
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips_;
    std::vector<Ref<AnimationPlayer>> players_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
