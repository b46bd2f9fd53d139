/*
 * Runs a keyframed clip over an object and its children. Becoming active registers the player with
 * the AnimationSystem and may start it; Play fetches the clip there, resolves the track targets
 * and rewinds. From then on the system's calls to Advance move the clock, pose the targets through
 * Sample and send the due events through Fire. An event can call back into Play or Stop, so
 * Advance quits as soon as run_ shows that this happened.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/internal/AnimFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/TypeRegistration.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

#include <cmath>

namespace engine {

OLDHOUSE_REGISTER(AnimationPlayer)
OLDHOUSE_OPERATION(AnimationPlayer, Play)
OLDHOUSE_OPERATION(AnimationPlayer, Stop)

namespace {
// A frame never runs more passes of a looping clip than this; a clip far shorter
// than a frame skips the passes in between instead of stalling the game.
constexpr int kMaxPassesPerStep = 64;

Transform* FindBelow(Transform& root, const std::string& path) { return path.empty() ? &root : root.Find(path); }
}  // namespace

std::optional<std::string> AnimationPlayer::Validate() const {
    if (!clip.empty() && !Resources::IsSafeResourcePath(clip))
        return "field \"clip\": expected the name of a file under content/clips/, got \"" + clip + "\"";
    // An empty clip passes only with playOnAwake off, for a player that is given its clip later.
    if (clip.empty() && playOnAwake) return "field \"clip\": expected a clip to play on awake";
    return std::nullopt;
}

// tracked_ stays false while the world has no AnimationSystem, so a later state change tries
// again. awoken_ is set once, so switching the object off and on does not restart the clip.
void AnimationPlayer::OnStateChanged() {
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    if (!tracked_)
        if (auto* system = world().system<AnimationSystem>()) {
            system->Track(*this);
            tracked_ = true;
        }
    if (!awoken_) {
        awoken_ = true;
        // Code that adds a player sets its clip afterwards and calls Play itself.
        if (playOnAwake && !clip.empty()) Play();
    }
}

void AnimationPlayer::Play(std::string_view clipName) {
    clip = std::string(clipName);
    Play();
}

void AnimationPlayer::Play() {
    // Counted before the clip is looked up, so even a Play that finds no clip ends the event loop
    // of the run it replaces.
    ++run_;
    playing_ = false;
    time_ = 0.f;
    nextEvent_ = 0;
    auto* system = world().system<AnimationSystem>();
    data_ = system ? system->Clip(clip) : nullptr;
    if (!data_) return;
    trackTargets_.resize(data_->tracks.size());
    for (size_t i = 0; i < data_->tracks.size(); ++i) {
        const std::string& path = data_->tracks[i].path;
        Transform* t = FindBelow(transform(), path);
        // A missing child leaves a null entry, which keeps trackTargets_ index for index with the
        // tracks. Targets stay as found here until the next Play, while Fire looks its target up
        // for each event.
        trackTargets_[i] = t ? &t->gameObject() : nullptr;
        if (!t)
            Log::WarningOnce("clip:" + clip + ":track:" + path, "clip \"" + clip + "\" on \"" + gameObject().Path() +
                                                                    "\": no child \"" + path + "\" for a track");
    }
    playing_ = true;
}

void AnimationPlayer::Stop() {
    ++run_;
    playing_ = false;
}

void AnimationPlayer::Advance(float dt) {
    if (!playing_ || !data_) return;
    const AnimationClip& c = *data_;
    // A clip of length 0 never loops, which keeps the division below from dividing by zero; it
    // ends on its first step.
    const bool loops = loop && c.length > 0.f;

    float t = time_ + dt;
    int wraps = 0;
    bool ends = false;
    if (t >= c.length) {
        if (loops) {
            // With length 2, time_ 1.5 and dt 3, t is 4.5: wraps becomes 2 and t becomes 0.5. Pass
            // 0 below then fires the events still left, pass 1 a full set, and pass 2 those up to
            // 0.5.
            wraps = static_cast<int>(std::floor(t / c.length));
            t -= static_cast<float>(wraps) * c.length;
        } else {
            t = c.length;
            ends = true;
        }
    }
    time_ = t;
    // Cleared before the events fire, so one that calls Play at the end of the clip leaves the
    // player running.
    if (ends) playing_ = false;
    Sample(t);

    // Events of the pass in progress, then of each pass that ended this step.
    if (wraps > kMaxPassesPerStep) wraps = kMaxPassesPerStep;
    for (int pass = 0; pass <= wraps; ++pass) {
        const float upTo = pass < wraps || ends ? c.length : t;
        // nextEvent_ moves on before the operation runs, so the 0 that a nested Play writes is not
        // overwritten.
        for (; nextEvent_ < c.events.size() && c.events[nextEvent_].time <= upTo;)
            if (!Fire(c.events[nextEvent_++])) return;
        if (pass < wraps) nextEvent_ = 0;
    }
}

void AnimationPlayer::Sample(float t) {
    const AnimationClip& c = *data_;
    for (size_t i = 0; i < c.tracks.size(); ++i) {
        GameObject* target = trackTargets_[i].Get();
        if (!target) continue;
        const ClipTrack& track = c.tracks[i];
        Transform& tr = target->transform();
        if (!track.position.empty()) tr.SetLocalPosition(AnimationClip::Sample(track.position, t));
        if (!track.rotation.empty()) tr.SetLocalEulerAngles(AnimationClip::Sample(track.rotation, t));
        if (auto on = AnimationClip::Sample(track.active, t)) target->SetActive(*on);
    }
}

bool AnimationPlayer::Fire(const ClipEvent& e) {
    Transform* t = FindBelow(transform(), e.target);
    Component* receiver = nullptr;
    if (t)
        for (const auto& comp : t->gameObject().components())
            if (comp->type().name == e.component) {
                receiver = comp.get();
                break;
            }
    if (!receiver) {
        Log::WarningOnce("clip:" + clip + ":event:" + e.target + ":" + e.component,
                         "clip \"" + clip + "\" on \"" + gameObject().Path() + "\": no " + e.component + " on " +
                             (e.target.empty() ? std::string("the playing object") : "\"" + e.target + "\"") +
                             " for the event at " + animfile::Seconds(e.time));
        // A missing receiver does not hold up the events after it.
        return true;
    }
    // playing_ could not show a restart, since Play leaves it true; the count differs after either
    // call.
    const uint32_t run = run_;
    CallOperation(*receiver, e.operation);
    return run_ == run;
}

}  // namespace engine
