#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "framework/AudioMgr.h"

// The game's sounds, started together through the sound manager at the volumes it gives them, summed as the
// device mixer sums its channels: the busiest moment of play (both music tracks, a burst of coins at the copy
// cap, the level-up chime and a gold fish) must stay inside full scale.
namespace {

std::string ContentAudio(const std::string& name)
{
    return std::string(POND_SOURCE_ROOT) + "/content/audio/" + name + ".wav";
}

engine::Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Bytes bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::byte>(text[i]);
    return bytes;
}

// 16-bit samples of the clip's first channel, at its own rate.
std::vector<int> Samples(const std::string& name, int& rate)
{
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(ContentAudio(name).c_str(), &spec, &buffer, &length)) {
        ADD_FAILURE() << name << ": " << SDL_GetError();
        return {};
    }
    std::vector<int> out;
    if (spec.format == AUDIO_S16LSB) {
        const auto* s = reinterpret_cast<const int16_t*>(buffer);
        for (Uint32 i = 0; i < length / 2; i += spec.channels) out.push_back(s[i]);
    } else {
        ADD_FAILURE() << name << ": not 16-bit PCM";
    }
    rate = spec.freq;
    SDL_FreeWAV(buffer);
    return out;
}

TEST(MixHeadroom, TheBusiestMomentOfPlayStaysInsideFullScale)
{
    engine::AudioMixer::SetCurrent(engine::AudioMixer::MakeNull([] { return 0.0; }));
    engine::World world;
    framework::AudioMgr* audio = framework::AudioMgr::Instance();
    ASSERT_NE(audio, nullptr);
    auto clip = [](const std::string& name) {
        auto c = engine::AudioClip::FromBytes(ReadFile(ContentAudio(name)), "audio", name);
        EXPECT_GT(c->length(), 0) << name;
        return c;
    };
    audio->PlayMusic(clip("BackgroundMusic"));
    audio->PlayMusic(clip("BackgroundBird"));
    auto coin = clip("GetCoin");
    for (int i = 0; i <= framework::AudioMgr::MaxEffectCopies; ++i) audio->PlayEffect(coin);
    audio->PlayEffect(clip("PondaraKing"));
    audio->PlayEffect(clip("GoldFish"));

    std::vector<double> mix;
    int rate = 0, playing = 0;
    auto add = [&](const std::vector<engine::AudioSource*>& sources) {
        for (engine::AudioSource* source : sources) {
            if (!source->isPlaying()) continue;
            ++playing;
            int r = 0;
            std::vector<int> s = Samples(source->clip->name(), r);
            if (rate == 0) rate = r;
            ASSERT_EQ(r, rate) << source->clip->name();
            if (mix.size() < s.size()) mix.resize(s.size());
            // The device applies a channel volume in 128 steps.
            const double volume = std::lround(source->volume() * 128) / 128.0;
            for (std::size_t i = 0; i < s.size(); ++i) mix[i] += s[i] * volume;
        }
    };
    add(audio->MusicSources());
    add(audio->EffectSources());
    ASSERT_EQ(playing, 2 + framework::AudioMgr::MaxEffectCopies + 2);

    double peak = 0;
    int clipped = 0;
    for (double v : mix) {
        peak = std::max(peak, std::abs(v));
        clipped += v > 32767 || v < -32768;
    }
    EXPECT_EQ(clipped, 0) << "peak " << peak / 32767 << " of full scale";
    world.Clear();
    engine::AudioMixer::SetCurrent(engine::AudioMixer::MakeNull());
}

}  // namespace
