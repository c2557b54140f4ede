#pragma once
// Where sources play: SDL2_mixer channels on a real device, or a null mixer that only keeps time (headless),
// so that "is playing" ends when a clip's length has passed on the engine clock.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// The engine's unscaled clock in seconds, read by null mixers made without a clock of their own.
double DefaultAudioClock();

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual bool IsNull() const = 0;
    // Starts the clip; returns a voice id (> 0), or 0 if it cannot play.
    virtual int Play(AudioClip& clip, bool loop, float volume) = 0;
    // Stopping an unknown or finished voice does nothing.
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    // Volume 0..1 (clamped), applied at once, also while playing.
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;

    // The mixer sources use. Starts as a null mixer on the engine clock.
    static AudioMixer& Current();
    static void SetCurrent(std::unique_ptr<AudioMixer> mixer);
    // Opens the audio device through SDL2_mixer; null with *error when there is none.
    static std::unique_ptr<AudioMixer> OpenSdl(std::string* error);
    // A null mixer reading time (seconds) from `clock`; without a clock it uses the engine's unscaled time.
    static std::unique_ptr<AudioMixer> MakeNull(std::function<double()> clock = {});
};

class NullMixer final : public AudioMixer {
public:
    explicit NullMixer(std::function<double()> clock);
    bool IsNull() const override { return true; }
    int Play(AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool p) override;
    float Volume(int voice) const;

private:
    struct Voice {
        double start = 0;
        double length = 0;
        bool loop = false;
        float volume = 1;
    };
    double Now() const;
    std::function<double()> clock;
    std::map<int, Voice> voices;
    int nextId = 1;
    bool paused = false;
    double pausedAt = 0;
};

class SdlMixer final : public AudioMixer {
public:
    ~SdlMixer() override;
    static std::unique_ptr<SdlMixer> Open(std::string* error);
    bool IsNull() const override { return false; }
    int Play(AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool p) override;

private:
    SdlMixer() = default;
    int ChannelOf(int voice) const;
    std::vector<int> owner;  // voice id playing on each channel
    int nextId = 1;
};

}  // namespace engine
