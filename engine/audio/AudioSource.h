#pragma once
// A sound source on a scene object: plays its clip on the current mixer (SDL2_mixer or the null mixer).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return vol; }
    // 0..1 (clamped, NaN as 0), applied at once, also while playing.
    void SetVolume(float v);
    // Restarts the clip from its beginning; nothing without a clip.
    void Play();
    void Stop();
    // False once a non-looping clip has played to its end, after Stop, and without a clip.
    bool isPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float vol = 1;
    int voice = 0;
    class AudioMixer* mixer = nullptr;  // the mixer the voice plays on
};

}  // namespace engine
