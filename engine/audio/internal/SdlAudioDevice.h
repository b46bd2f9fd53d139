#pragma once
// The sound card through SDL, fed from the main thread: every frame the mixer
// tops the device's queue up to a short lead, so no voice state is ever shared
// with SDL's audio thread and no lock is needed.
#include <memory>
#include <string>

namespace engine {

class SdlAudioDevice {
public:
    // Stereo float output; null with the reason in error when no device opens.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int sampleRate() const { return rate_; }
    // The most FramesWanted() ever asks for.
    int leadFrames() const { return leadFrames_; }
    // Stereo frames to mix now to keep the lead queued.
    int FramesWanted() const;
    void Queue(const float* interleavedStereo, int frames);
    const char* driverName() const;

private:
    SdlAudioDevice(unsigned id, int rate, int leadFrames) : id_(id), rate_(rate), leadFrames_(leadFrames) {}
    unsigned id_;
    int rate_;
    int leadFrames_;
};

}  // namespace engine
