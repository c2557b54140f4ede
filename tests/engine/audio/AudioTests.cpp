/*
 * Checks sound without a sound card: clip lengths from header bytes, NullMixer voices timed by a
 * clock the test moves by hand, and AudioSource components stepped by a World. The mixer tests
 * capture a local `now` by reference, so assigning it is what makes time pass. The current
 * AudioMixer is static state shared between tests, which is why the test that installs one clears
 * it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

// Both numbers go in low byte first, whatever the host's byte order. Samples over rate gives the
// expected length: 66150 / 44100 = 1.5 s.
Bytes OggWith(uint32_t rate, uint64_t samples)
{
    // Just enough of an Ogg Vorbis stream for its length: a first page holding the identification header,
    // and a last page carrying the total granule position.
    Bytes b(200, std::byte{0});
    std::memcpy(b.data(), "OggS", 4);
    std::memcpy(b.data() + 28, "\x01vorbis", 7);
    // The rate sits behind the 7-byte signature, a 4-byte version and one channel byte: 28 + 12 =
    // offset 40.
    for (int i = 0; i < 4; ++i) b[28 + 7 + 4 + 1 + size_t(i)] = std::byte((rate >> (8 * i)) & 0xFF);
    std::memcpy(b.data() + 120, "OggS", 4);
    for (int i = 0; i < 8; ++i) b[120 + 6 + size_t(i)] = std::byte((samples >> (8 * i)) & 0xFF);
    return b;
}

}  // namespace

TEST(AudioClip, LengthFromWavAndOggHeaders)
{
    auto wav = AudioClip::Silence(0.5, "beep");
    EXPECT_NEAR(wav->length(), 0.5, 1e-9);
    EXPECT_EQ(wav->name(), "beep");
    EXPECT_NEAR(ReadAudioLength(OggWith(44100, 44100 * 3 / 2)), 1.5, 1e-9);
}

TEST(AudioClip, RejectsBytesThatAreNoSound)
{
    Bytes junk(64, std::byte{7});
    try {
        AudioClip::FromBytes(junk, "audio", "GetCoin");
        FAIL() << "accepted junk";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("audio GetCoin"), std::string::npos) << e.what();
    }
    EXPECT_LT(ReadAudioLength(Bytes()), 0);
}

TEST(NullMixer, PlayingEndsWhenTheClipLengthHasPassedOnItsClock)
{
    double now = 10.0;
    NullMixer m([&] { return now; });
    auto clip = AudioClip::Silence(0.25);
    int once = m.Play(*clip, false, 0.8f);
    int looped = m.Play(*clip, true, 2.0f);
    ASSERT_GT(once, 0);
    EXPECT_NE(once, looped);
    EXPECT_FLOAT_EQ(m.Volume(looped), 1.0f);  // clamped
    now = 10.2;
    EXPECT_TRUE(m.IsPlaying(once));
    // Exactly the clip's length after the start counts as ended; 10.25 - 10 is exact in binary, so
    // no rounding blurs the edge.
    now = 10.25;
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_TRUE(m.IsPlaying(looped));
    now = 100;
    EXPECT_TRUE(m.IsPlaying(looped));
    m.Stop(looped);
    EXPECT_FALSE(m.IsPlaying(looped));
    m.Stop(looped);  // stopping again, or an unknown voice, does nothing
    m.Stop(12345);
    m.SetVolume(12345, 0.5f);
}

TEST(NullMixer, PauseHoldsPlayingTime)
{
    double now = 0;
    NullMixer m([&] { return now; });
    auto clip = AudioClip::Silence(1.0);
    int v = m.Play(*clip, false, 1);
    // Half a second has played when the pause begins. The 4.5 s up to 5 do not count, so the other
    // half runs out at 5.5.
    now = 0.5;
    m.SetPaused(true);
    now = 5;
    EXPECT_TRUE(m.IsPlaying(v));
    m.SetPaused(false);
    now = 5.4;
    EXPECT_TRUE(m.IsPlaying(v));
    now = 5.5;
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, StartsAsANullMixer) { EXPECT_TRUE(AudioMixer::Current().IsNull()); }

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

TEST(AudioSource, FollowsTheNullMixerOnTheEngineClock)
{
    World world;
    // With the realtime clock fixed at 0, the time that ends the effect has to come from
    // world.Step.
    world.SetRealtimeClock([] { return 0.0; });
    AudioMixer::SetCurrent(AudioMixer::MakeNull());
    GameObject* g = world.CreateGameObject("AudioMgr");
    auto* effect = g->AddComponent<AudioSource>();
    auto* music = g->AddComponent<AudioSource>();
    effect->clip = AudioClip::Silence(0.1, "GetCoin");
    // Shorter than the effect, so without looping the music would have ended before the check
    // below.
    music->clip = AudioClip::Silence(0.05, "bgm");
    music->loop = true;
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    music->Play();
    effect->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(effect->volume(), 0.3f);
    int framesPlaying = 0;
    for (int f = 0; f < 20 && effect->isPlaying(); ++f) {
        world.Step(1.0f / 60.0f);
        ++framesPlaying;
    }
    // 0.1 s at 60 frames a second: six frames (0.1 s is reached on the sixth step).
    EXPECT_EQ(framesPlaying, 6);
    EXPECT_TRUE(music->isPlaying());
    g->SetActive(false);  // disabling stops the sources
    EXPECT_FALSE(music->isPlaying());
    AudioMixer::SetCurrent(nullptr);
}

TEST(AudioSource, PlayWithoutClipDoesNothing)
{
    World world;
    auto* s = world.CreateGameObject("s")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->Stop();
}
