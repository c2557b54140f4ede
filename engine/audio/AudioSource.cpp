/*
 * Plays one clip at a time as a voice on the current mixer, keeping the mixer beside the voice id
 * so that the id is not used on a mixer that has since replaced it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioSource::SetVolume(float v)
{
    vol = v > 0 ? (v < 1 ? v : 1) : 0;
    if (voice && mixer == &AudioMixer::Current()) mixer->SetVolume(voice, vol);
}

void AudioSource::Play()
{
    Stop();
    if (!clip || clip->IsUnloaded()) return;
    mixer = &AudioMixer::Current();
    // A voice of 0 means the clip cannot play, which leaves the source stopped.
    voice = mixer->Play(*clip, loop, vol);
}

void AudioSource::Stop()
{
    if (voice && mixer == &AudioMixer::Current()) mixer->Stop(voice);
    voice = 0;
    mixer = nullptr;
}

bool AudioSource::isPlaying() const
{
    // A voice of a mixer that was replaced since is gone.
    return voice && mixer == &AudioMixer::Current() && mixer->IsPlaying(voice);
}

void AudioSource::Awake()
{
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
