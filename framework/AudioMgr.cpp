/*
 * Plays clips through audio sources added as components to the manager's own game object, in two
 * separate lists, one for music and one for effects. Sources stay in their list after stopping, so
 * a play request looks for an idle one before adding another. Walks that play, stop or change
 * volume prune the list first, because a source can be destroyed from outside and its handle then
 * turns null.
 */
#include "framework/AudioMgr.h"

#include "engine/core/GameObject.h"

namespace framework {

void AudioMgr::Awake()
{
    musicSource.clear();
    effectSource.clear();
}

std::vector<engine::AudioSource*> AudioMgr::Alive(const Sources& sources)
{
    std::vector<engine::AudioSource*> alive;
    for (const auto& source : sources)
        if (source) alive.push_back(source.Get());
    return alive;
}

std::vector<engine::AudioSource*> AudioMgr::Prune(Sources& sources)
{
    std::erase_if(sources, [](const engine::Ref<engine::AudioSource>& source) { return !source; });
    return Alive(sources);
}

bool AudioMgr::Plays(const engine::AudioSource* source, const std::string& name)
{
    // A stopped source keeps its clip, so the name counts only while the source is playing.
    return source->isPlaying() && source->clip && source->clip->name() == name;
}

void AudioMgr::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (!clip) return;
    engine::AudioSource* idle = nullptr;
    for (engine::AudioSource* source : Prune(musicSource)) {
        if (Plays(source, clip->name())) return;  // the track is on already
        // The first idle source wins, but the walk goes on, since a later source may already be
        // playing this track.
        if (!idle && !source->isPlaying()) idle = source;
    }
    if (!idle) {
        idle = GetGameObject()->AddComponent<engine::AudioSource>();
        musicSource.push_back(idle);
    }
    idle->SetVolume(musicVolume);
    idle->clip = clip;
    idle->loop = true;
    idle->Play();
}

void AudioMgr::StopMusic(const std::string& name)
{
    for (engine::AudioSource* source : Prune(musicSource))
        if (Plays(source, name)) source->Stop();
}

void AudioMgr::StopAllMusic()
{
    for (engine::AudioSource* source : Prune(musicSource))
        if (source->isPlaying()) source->Stop();
}

void AudioMgr::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (!clip) return;
    int copies = 0;
    engine::AudioSource* lastIdle = nullptr;
    for (engine::AudioSource* source : Prune(effectSource)) {
        // Only playing copies are counted: with three on, the third match brings copies to 3 and
        // the new request is dropped.
        if (Plays(source, clip->name()) && ++copies >= MaxEffectCopies) return;
        if (!source->isPlaying()) lastIdle = source;
    }
    // With no idle source and 15 in the list, the effect is silently skipped.
    if (lastIdle) {
        PlayEffect(clip, lastIdle);
    } else if (effectSource.size() < std::size_t(MaxEffectSources)) {
        engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
        PlayEffect(clip, source);
        effectSource.push_back(source);
    }
}

void AudioMgr::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, engine::AudioSource* source)
{
    source->SetVolume(effectVolume);
    source->clip = clip;
    source->loop = false;
    source->Play();
}

void AudioMgr::OnPause()
{
    for (engine::AudioSource* source : Prune(musicSource)) source->SetVolume(0);
}

void AudioMgr::OnResume()
{
    for (engine::AudioSource* source : Prune(musicSource)) source->SetVolume(musicVolume);
}

void AudioMgr::SetMusicVolume(float value)
{
    musicVolume = value;
    for (engine::AudioSource* source : Prune(musicSource)) source->SetVolume(value);
    // Stopped tracks do not restart when the volume is raised again; PlayMusic must be called.
    if (musicVolume <= 0) StopAllMusic();
}

void AudioMgr::SetEffectVolume(float value)
{
    effectVolume = value;
    for (engine::AudioSource* source : Prune(effectSource)) source->SetVolume(value);
}

}  // namespace framework
