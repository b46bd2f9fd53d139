#include "engine/audio/internal/SdlAudioDevice.h"

#include "engine/platform/SdlLibrary.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kWantedRate = 48000;
// Sound queued ahead of the device: a few frames at 60 fps, so an ordinary frame
// never runs dry, yet short enough that a footstep follows the foot.
constexpr float kLeadSeconds = 0.06f;
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    const SdlLibrary* sdl = SdlLibrary::Load(error);
    if (!sdl) return nullptr;
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio does not start: ") + sdl->GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // Only the rate may change; SDL converts anything else to the device for us.
    const SDL_AudioDeviceID id = sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error = std::string("no audio device opens: ") + sdl->GetError();
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int lead = std::max(static_cast<int>(have.freq * kLeadSeconds), static_cast<int>(have.samples));
    sdl->PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, have.freq, lead));
}

SdlAudioDevice::~SdlAudioDevice() {
    Sdl().CloseAudioDevice(id_);
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted() const {
    const int queued = static_cast<int>(Sdl().GetQueuedAudioSize(id_) / kBytesPerFrame);
    return std::clamp(leadFrames_ - queued, 0, leadFrames_);
}

void SdlAudioDevice::Queue(const float* interleavedStereo, int frames) {
    if (frames > 0) Sdl().QueueAudio(id_, interleavedStereo, static_cast<Uint32>(frames * kBytesPerFrame));
}

const char* SdlAudioDevice::driverName() const {
    const char* name = Sdl().GetCurrentAudioDriver();
    return name ? name : "?";
}

}  // namespace engine
