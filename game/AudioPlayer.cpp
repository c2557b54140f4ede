/*
 * Turns sound names into clips and passes them to the audio manager. Both named play calls take
 * the same path: clip lookup through a process-wide cache, the player's setting, then the manager.
 * A failed lookup ends in the log there, not at the caller. Stopping, pausing and resuming need
 * neither clip nor setting.
 */
#include "game/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "framework/AudioMgr.h"
#include "framework/ResourceManager.h"
#include "game/GameConst.h"
#include "game/LocalStorageMgr.h"

std::map<std::string, std::shared_ptr<engine::AudioClip>>& AudioPlayer::clips()
{
    // Built on first use, so the static lookup works without a player instance. The shared
    // pointers keep each found clip loaded for later calls.
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> cache;
    return cache;
}

std::shared_ptr<engine::AudioClip> AudioPlayer::GetAudioClip(const std::string& name)
{
    auto it = clips().find(name);
    if (it != clips().end()) return it->second;
    auto* rm = framework::ResourceManager::Instance;
    if (!rm) throw std::runtime_error("not found asset: audio " + name);
    auto clip = rm->GetAsset<engine::AudioClip>("audio", name);
    if (!clip) throw std::runtime_error("asset audio:" + name + " is not a sound clip");
    // Only a found clip is stored; a name that failed is looked up afresh next time.
    clips()[name] = clip;
    return clip;
}

void AudioPlayer::PlayEffect(const std::string& name)
{
    try {
        auto clip = GetAudioClip(name);
        auto* settings = LocalStorageMgr::Instance();
        // Missing settings count as sound off.
        if (settings && settings->EffectSetting())
            if (auto* mgr = framework::AudioMgr::Instance()) mgr->PlayEffect(clip);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void AudioPlayer::PlayMusic(const std::string& name)
{
    try {
        auto clip = GetAudioClip(name);
        auto* settings = LocalStorageMgr::Instance();
        if (settings && settings->MusicSetting())
            if (auto* mgr = framework::AudioMgr::Instance()) mgr->PlayMusic(clip);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void AudioPlayer::PlayMusic()
{
    // Each call catches its own errors, so a missing music track does not keep the bird track from
    // starting.
    PlayMusic(GameConst::SoundNames::BackgroundMusic);
    PlayMusic(GameConst::SoundNames::BackgroundBird);
}

void AudioPlayer::StopMusic()
{
    if (auto* mgr = framework::AudioMgr::Instance()) {
        mgr->StopMusic(GameConst::SoundNames::BackgroundMusic);
        mgr->StopMusic(GameConst::SoundNames::BackgroundBird);
    }
}

void AudioPlayer::Pause()
{
    if (auto* mgr = framework::AudioMgr::Instance()) mgr->OnPause();
}

void AudioPlayer::Resume()
{
    if (auto* mgr = framework::AudioMgr::Instance()) mgr->OnResume();
}
