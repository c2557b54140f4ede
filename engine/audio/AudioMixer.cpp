/*
 * Plays clips through one current mixer, held in a single slot: NullMixer, which makes no sound
 * and works out from a clock what would still be playing, or SdlMixer, which drives SDL2_mixer
 * channels. Play hands out a voice number that the other calls take; a number whose voice is gone
 * is ignored or reported as not playing. SdlMixer's owner list ties each channel to the voice last
 * started on it.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::unique_ptr<AudioMixer>& CurrentSlot()
{
    static std::unique_ptr<AudioMixer> m;
    return m;
}
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN as 0
}  // namespace

// Falls back to a null mixer, so callers need no check. The reference lasts until the next
// SetCurrent.
AudioMixer& AudioMixer::Current()
{
    auto& m = CurrentSlot();
    if (!m) m = MakeNull();
    return *m;
}

void AudioMixer::SetCurrent(std::unique_ptr<AudioMixer> mixer) { CurrentSlot() = std::move(mixer); }

std::unique_ptr<AudioMixer> AudioMixer::OpenSdl(std::string* error) { return SdlMixer::Open(error); }

std::unique_ptr<AudioMixer> AudioMixer::MakeNull(std::function<double()> clock)
{
    return std::make_unique<NullMixer>(std::move(clock));
}

double DefaultAudioClock() { return static_cast<double>(Time::UnscaledTime()); }

// ---- null mixer ----

NullMixer::NullMixer(std::function<double()> c) : clock(std::move(c)) {}

double NullMixer::Now() const
{
    if (paused) return pausedAt;
    return clock ? clock() : DefaultAudioClock();
}

// Started while paused, a voice gets pausedAt as its start, and the shift on resume moves that to
// the moment of resuming.
int NullMixer::Play(AudioClip& clip, bool loop, float volume)
{
    int id = nextId++;
    voices[id] = Voice{Now(), clip.length(), loop, Clamp01(volume)};
    return id;
}

void NullMixer::Stop(int voice) { voices.erase(voice); }

// A finished voice is removed only when asked about here or stopped; looping ones stay until Stop.
bool NullMixer::IsPlaying(int voice)
{
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    if (it->second.loop) return true;
    if (Now() - it->second.start >= it->second.length) {
        voices.erase(it);
        return false;
    }
    return true;
}

void NullMixer::SetVolume(int voice, float volume)
{
    auto it = voices.find(voice);
    if (it != voices.end()) it->second.volume = Clamp01(volume);
}

float NullMixer::Volume(int voice) const
{
    auto it = voices.find(voice);
    return it == voices.end() ? 0.0f : it->second.volume;
}

void NullMixer::SetPaused(bool p)
{
    // A second pause would overwrite pausedAt and lose the time already spent paused.
    if (p == paused) return;
    // Not Now(), which stands still at pausedAt while paused. A voice started at 10, paused at 12
    // and resumed at 20 gets start 18: 2 s played, as before.
    double now = clock ? clock() : DefaultAudioClock();
    if (p) {
        pausedAt = now;
    } else {
        // Shift every voice by the paused span so pausing does not eat playing time.
        for (auto& [id, v] : voices) v.start += now - pausedAt;
    }
    paused = p;
}

// ---- SDL2_mixer ----

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string* error)
{
    // Each later failure must undo this with SDL_QuitSubSystem, as the destructor does after
    // success.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("cannot start audio: ") + SDL_GetError();
        return nullptr;
    }
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("cannot open the audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixer> m(new SdlMixer());
    m->owner.assign(static_cast<size_t>(mix->AllocateChannels(32)), 0);
    return m;
}

SdlMixer::~SdlMixer()
{
    const MixerLibrary& mix = *MixerLibrary::Get();
    mix.HaltChannel(-1);
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixer::ChannelOf(int voice) const
{
    // 0 marks channels without a voice in owner, so searching for it would find one.
    if (voice <= 0) return -1;
    auto it = std::find(owner.begin(), owner.end(), voice);
    return it == owner.end() ? -1 : static_cast<int>(it - owner.begin());
}

int SdlMixer::Play(AudioClip& clip, bool loop, float volume)
{
    const MixerLibrary& mix = *MixerLibrary::Get();
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return 0;
    int ch = mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (ch < 0) {
        // All channels busy: grow and retry once.
        owner.resize(static_cast<size_t>(mix.AllocateChannels(static_cast<int>(owner.size()) * 2)), 0);
        ch = mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (ch < 0) return 0;
    }
    int id = nextId++;
    // Overwrites the number of a voice that ended here, which from now on is not found.
    owner[static_cast<size_t>(ch)] = id;
    // A channel keeps the volume of its last use, so it is set for each voice: 0.5 gives 64 of
    // 128.
    mix.Volume(ch, static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
    return id;
}

void SdlMixer::Stop(int voice)
{
    const MixerLibrary& mix = *MixerLibrary::Get();
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    mix.HaltChannel(ch);
    owner[static_cast<size_t>(ch)] = 0;
}

bool SdlMixer::IsPlaying(int voice)
{
    const MixerLibrary& mix = *MixerLibrary::Get();
    int ch = ChannelOf(voice);
    // Still true while paused; an ended voice keeps its owner entry, so the mixer has to be asked.
    return ch >= 0 && mix.Playing(ch) != 0;
}

void SdlMixer::SetVolume(int voice, float volume)
{
    const MixerLibrary& mix = *MixerLibrary::Get();
    int ch = ChannelOf(voice);
    if (ch >= 0) mix.Volume(ch, static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
}

void SdlMixer::SetPaused(bool p)
{
    const MixerLibrary& mix = *MixerLibrary::Get();
    if (p)
        mix.Pause(-1);
    else
        mix.Resume(-1);
}

}  // namespace engine
