#pragma once
// The sound front: sounds and the background music by name from bundle "audio", through the audio manager,
// honouring the player's music and effect settings. Clips are looked up once per name and kept.
#include <map>
#include <memory>
#include <string>

#include "framework/MonoSingleton.h"

namespace engine {
class AudioClip;
}

class AudioPlayer : public framework::MonoSingleton<AudioPlayer> {
public:
    // The cached clip of that name, else the clip asset of bundle "audio" (cached once found); throws
    // "not found asset: audio <name>" when there is none.
    static std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& name);

    // Looks the clip up even with effects off, so a missing sound is reported either way.
    void PlayEffect(const std::string& name);
    void PlayMusic(const std::string& name);
    // Both background tracks at once.
    void PlayMusic();
    void StopMusic();
    // Focus lost and regained: music silenced and restored.
    void Pause();
    void Resume();

private:
    static std::map<std::string, std::shared_ptr<engine::AudioClip>>& clips();
};
