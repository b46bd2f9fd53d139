#pragma once
// Plays a keyframed clip (content/clips/<clip>.json) on this object and its
// children: cut-scenes, camera flights, doors that swing. The clip runs in game
// time. Each event fires once per pass, in time order, even when a long frame
// jumps over several; a looping clip fires them again on every pass, and a
// stopped one fires nothing more.
//
// Operations for clip events and buttons: "Play" and "Stop".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
struct ClipEvent;

class AnimationPlayer : public Component {
    OLDHOUSE_TYPE(AnimationPlayer)
public:
    std::string clip;
    bool playOnAwake = true;  // starts the first time the object is active
    bool loop = false;
    void Fields(FieldBinder& f) override { f("clip", clip)("playOnAwake", playOnAwake)("loop", loop); }
    std::optional<std::string> Validate() const override;

    // From the start; does nothing (but log, once) when the clip cannot be read.
    void Play();
    // Switches to another clip, then plays it from the start.
    void Play(std::string_view clipName);
    // Holds the pose it reached.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current pass.
    float time() const { return time_; }
    const AnimationClip* clipData() const { return data_; }

    // Moves the clip on by deltaTime seconds; the animation system calls it.
    void Advance(float deltaTime);

protected:
    void OnStateChanged() override;

private:
    void Sample(float time);
    // False when the event stopped or restarted this player.
    bool Fire(const ClipEvent& event);

    const AnimationClip* data_ = nullptr;
    std::vector<ObjectRef> trackTargets_;  // one per track, found at Play
    size_t nextEvent_ = 0;
    uint32_t run_ = 0;  // grows at every Play and Stop, so an event can tell it was overtaken
    float time_ = 0.f;
    bool playing_ = false;
    bool awoken_ = false;
    bool tracked_ = false;
};

}  // namespace engine
