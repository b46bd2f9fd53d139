/*
 * Plays the voices that sources start, either mixed into a stereo buffer for the device or just
 * timed when there is none. Each frame Refresh first copies gains and speed from the sources into
 * the voices, then Render or Advance moves the cursors, and last the finished voices are removed.
 * That order matters, as both later steps use what Refresh computed. Voices are marked finished
 * inside the loops and erased afterwards, so the loops need not erase while they iterate.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/SdlAudioDevice.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The pitch range a voice can be played at; outside it a clip is inaudible or a click.
constexpr float kMinPitch = 0.05f, kMaxPitch = 4.f;
}  // namespace

Mixer::Mixer(World& world) : world_(world), clips_(world.contentRoot() / "sounds") { voices_.reserve(kMaxVoices); }

Mixer::~Mixer() = default;

bool Mixer::OpenDevice() {
    if (device_) return true;
    std::string error;
    device_ = SdlAudioDevice::Open(error);
    if (!device_) {
        Log::Warning("audio: " + error + "; the game goes on without sound");
        return false;
    }
    deviceBuffer_.assign(static_cast<size_t>(device_->leadFrames()) * 2, 0.f);
    Log::Info("audio: " + std::to_string(device_->sampleRate()) + " Hz stereo on the \"" + device_->driverName() +
              "\" driver");
    return true;
}

void Mixer::CloseDevice() { device_.reset(); }

int Mixer::sampleRate() const { return device_ ? device_->sampleRate() : kSilentRate; }

// ---------------------------------------------------------------- what sources ask

bool Mixer::Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) {
    // Play() restarts the source's own voice; one-shots overlap it and each other.
    if (!oneShot)
        std::erase_if(voices_, [&](const Voice& v) { return !v.oneShot && v.source.handle() == source.handle(); });
    // Checked after the removal above, so restarting a source at the limit can reuse the place its
    // own voice held.
    if (voices_.size() >= kMaxVoices) {
        Log::WarningOnce("audio-voices", "audio: more than " + std::to_string(kMaxVoices) +
                                             " sounds at once; new ones are dropped (first: \"" + clip.path() + "\")");
        return false;
    }
    Voice v;
    v.source = &source;
    v.clip = &clip;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    voices_.push_back(v);
    return true;
}

void Mixer::Stop(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source.handle() == source.handle(); });
}

bool Mixer::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return !v.finished && v.source.handle() == source.handle(); });
}

void Mixer::AddListener(AudioListener& listener) {
    if (std::none_of(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l == &listener; }))
        listeners_.push_back(&listener);
}

// ---------------------------------------------------------------- the frame

void Mixer::Animate(World& world, float) {
    if (device_) {
        const int frames = device_->FramesWanted();
        Mix(deviceBuffer_.data(), frames);
        device_->Queue(deviceBuffer_.data(), frames);
        return;
    }
    // Refresh sets each step before Advance uses it. For half a second of a 44100 Hz clip at pitch
    // 1, the step is 44100 / 48000 = 0.91875, and 0.5 * 48000 * 0.91875 moves the cursor 22050
    // frames, which is half a second of the clip.
    Refresh(kSilentRate);
    // Sound runs in real time: a paused game (time scale 0) still hears its sounds end.
    Advance(world.time().unscaledDeltaTime);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void Mixer::Mix(float* out, int frames) {
    Refresh(sampleRate());
    Render(out, frames);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

Mixer::Ears Mixer::FindEars() {
    // References to destroyed listeners are dropped first, so the loop below can dereference each
    // one. The list keeps the order in which listeners were first added, which decides between
    // several enabled ones.
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    for (const auto& ref : listeners_) {
        const AudioListener& l = *ref;
        if (l.enabled() && l.gameObject().activeInHierarchy() && !l.gameObject().IsDestroying())
            return {l.transform().position(), l.transform().right()};
    }
    // No ears of their own: hear from wherever the view is.
    if (const Camera* c = ScreenCamera(world_)) return {c->transform().position(), c->transform().right()};
    return {};
}

void Mixer::Refresh(int outputRate) {
    if (voices_.empty()) return;
    const Ears ears = FindEars();
    for (Voice& v : voices_) {
        const AudioSource* s = v.source.Get();
        // A source switched off or destroyed falls silent at once.
        if (!s || !s->isActiveAndEnabled()) {
            v.finished = true;
            continue;
        }
        const Vec3 position = s->transform().position();
        const Vec3 toSource = position - ears.position;
        const float distance = glm::length(toSource);
        const float blend = std::clamp(s->spatialBlend, 0.f, 1.f);
        const float group = std::max(s->music ? musicVolume : effectsVolume, 0.f);
        const float volume = std::clamp(s->volume, 0.f, 1.f) * v.volumeScale * std::max(masterVolume, 0.f) * group;
        // With distances 1 and 50, a fully 3D source 25.5 away plays at half its volume.
        const float level = volume * SpatialGain(blend, distance, s->minDistance, s->maxDistance);
        // With a unit right vector the dot product lies between -1 and 1. A fully 3D source
        // straight to the right gives pan 1, so the left ear gets 0.4 of the level and the right
        // ear all of it. Almost on top of the listener there is no usable direction, and at
        // distance 0 the division would give NaN, so pan stays 0.
        const float pan = distance > 1e-4f ? blend * glm::dot(toSource / distance, ears.right) : 0.f;
        const StereoGain g = PanGain(pan);
        v.gain = {level * g.left, level * g.right};
        v.loop = !v.oneShot && s->loop;
        // A 24000 Hz clip on a 48000 Hz output at pitch 1 moves half a clip frame per output
        // frame.
        v.step = static_cast<float>(v.clip->sampleRate()) / static_cast<float>(outputRate) *
                 std::clamp(s->pitch, kMinPitch, kMaxPitch);
        if (!v.heard) {
            v.heard = true;
            v.lastGain = v.gain;  // a fresh voice starts at its level, no fade-in
            if (onVoiceStarted) onVoiceStarted(v.clip->path(), *s);
            if (!device_)
                plays_.push_back({v.clip->path(), volume, position, world_.time().frameCount, world_.time().time,
                                  v.oneShot, v.loop, blend, v.source});
        }
    }
}

// A loop keeps its overshoot, so a 100-frame clip whose cursor reaches 103.5 goes on from 3.5 and
// stays in time. An empty clip has length 0, so even a move of 0 reaches the end and finishes a
// voice that doesn't loop.
void Mixer::MoveOn(Voice& v, double clipFrames) {
    v.cursor += clipFrames;
    const double length = static_cast<double>(v.clip->frames());
    if (v.cursor < length) return;
    // A looping voice of a missing (empty) clip loops silence until it is stopped.
    if (v.loop)
        v.cursor = length > 0.0 ? std::fmod(v.cursor, length) : 0.0;
    else
        v.finished = true;
}

void Mixer::Advance(double seconds) {
    for (Voice& v : voices_)
        if (!v.finished)
            MoveOn(v, seconds * static_cast<double>(sampleRate()) * static_cast<double>(v.step));
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    // Voices are added onto this silence, so one that ends mid-block simply adds nothing to the
    // remaining frames.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.f);
    const float invFrames = 1.f / static_cast<float>(frames);
    for (Voice& v : voices_) {
        if (v.finished) continue;
        const AudioClip& clip = *v.clip;
        if (clip.empty()) {
            MoveOn(v, 0.0);
            continue;
        }
        const float* data = clip.samples();
        const size_t length = clip.frames();
        const bool stereo = clip.channels() == 2;
        for (int i = 0; i < frames && !v.finished; ++i) {
            // Gains glide across the block, so a volume change or a passing source never clicks.
            const float t = static_cast<float>(i + 1) * invFrames;
            // With 4 frames t runs 0.25, 0.5, 0.75, 1, so the last frame lands on the new gain and
            // the next block starts from there.
            const float gl = v.lastGain.left + (v.gain.left - v.lastGain.left) * t;
            const float gr = v.lastGain.right + (v.gain.right - v.lastGain.right) * t;
            // Linear interpolation between neighbouring frames: any clip rate, any pitch.
            const size_t a = static_cast<size_t>(v.cursor);
            // After the last frame a loop blends into frame 0, while other voices hold their last
            // frame, so the read stays inside the data.
            const size_t b = a + 1 < length ? a + 1 : (v.loop ? 0 : a);
            const float f = static_cast<float>(v.cursor - static_cast<double>(a));
            float left, right;
            if (stereo) {
                left = data[2 * a] + (data[2 * b] - data[2 * a]) * f;
                right = data[2 * a + 1] + (data[2 * b + 1] - data[2 * a + 1]) * f;
            } else {
                left = right = data[a] + (data[b] - data[a]) * f;
            }
            out[2 * i] += left * gl;
            out[2 * i + 1] += right * gr;
            MoveOn(v, v.step);
        }
        v.lastGain = v.gain;
    }
    // Limited after all voices are summed, since together they can exceed full scale.
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine
