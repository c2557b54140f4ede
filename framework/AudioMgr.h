#pragma once
// Plays looping music tracks, each on a source of its own, and one-shot effects on a small capped pool of sources.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/MonoSingleton.h"

namespace framework {

class AudioMgr : public MonoSingleton<AudioMgr> {
public:
    static constexpr int MaxEffectCopies = 3;  // of one clip at once
    static constexpr int MaxEffectSources = 15;

    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    void StopMusic(const std::string& name);
    void StopAllMusic();
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
    // Focus lost: the music goes on, silent. Focus back: at the music volume again.
    void OnPause();
    void OnResume();

    float MusicVolume() const { return musicVolume; }
    // 0 or less also stops every track.
    void SetMusicVolume(float value);
    float EffectVolume() const { return effectVolume; }
    void SetEffectVolume(float value);

    // The sources still alive.
    std::vector<engine::AudioSource*> MusicSources() const { return Alive(musicSource); }
    std::vector<engine::AudioSource*> EffectSources() const { return Alive(effectSource); }

protected:
    void Awake() override;

private:
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* source);
    static bool Plays(const engine::AudioSource* source, const std::string& name);

    using Sources = std::vector<engine::Ref<engine::AudioSource>>;
    static std::vector<engine::AudioSource*> Alive(const Sources& sources);
    // Drops the handles of sources destroyed since (another script may destroy one) and gives the others.
    static std::vector<engine::AudioSource*> Prune(Sources& sources);

    Sources musicSource;
    Sources effectSource;
    float musicVolume = 1;
    float effectVolume = 1;
};

}  // namespace framework
