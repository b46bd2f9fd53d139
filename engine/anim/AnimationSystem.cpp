#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {}
AnimationSystem::~AnimationSystem() = default;

template <class T, class Load>
const T* AnimationSystem::Cached(std::map<std::string, std::unique_ptr<T>, std::less<>>& cache, std::string_view name,
                                 Load load) {
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    auto result = load(world_.contentRoot(), name);
    // A broken file is remembered as missing, so it is reported once, not every frame.
    auto& slot = cache[std::string(name)];
    if (result) slot = std::move(*result);
    else Log::Error(result.error());
    return slot.get();
}

const AnimatorController* AnimationSystem::Controller(std::string_view name) {
    return Cached(controllers_, name, &AnimatorController::Load);
}

const AnimationClip* AnimationSystem::Clip(std::string_view name) { return Cached(clips_, name, &AnimationClip::Load); }

void AnimationSystem::Track(Animator& animator) { animators_.emplace_back(&animator); }
void AnimationSystem::Track(AnimationPlayer& player) { players_.emplace_back(&player); }

template <class T>
void AnimationSystem::Step(std::vector<Ref<T>>& list, float dt) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    // Clip events may add players; those join in the next frame.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        T* c = list[i].Get();
        if (c && c->enabled() && c->gameObject().activeInHierarchy()) c->Advance(dt);
    }
}

void AnimationSystem::Animate(World&, float dt) {
    // Clips first: a cut-scene may place a character whose pose then goes on top.
    Step(players_, dt);
    Step(animators_, dt);
}

}  // namespace engine
