/*
 * Drives the audio manager on a null mixer whose clock is a plain number in the fixture, so a clip
 * ends when a test moves that number, with no real waiting. The tests start and stop clips through
 * the manager, then read its music and effect source lists to see which sources were made, reused
 * or left idle. Those lists keep sources that have stopped, so list size and number playing are
 * checked separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "framework/AudioMgr.h"

using namespace framework;

namespace {

class AudioMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock reads the fixture's member on each call, so assigning to now takes effect at
        // once.
        auto mixer = engine::AudioMixer::MakeNull([this] { return now; });
        nullMixer = static_cast<engine::NullMixer*>(mixer.get());
        engine::AudioMixer::SetCurrent(std::move(mixer));
        audio = AudioMgr::Instance();
    }
    void TearDown() override
    {
        // The world goes first, while the mixer its sources were played on is still current.
        // Replacing the mixer then removes from use the clock that points into this fixture,
        // before the fixture itself is destroyed.
        world.Clear();
        engine::AudioMixer::SetCurrent(engine::AudioMixer::MakeNull());
    }
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds = 1.0)
    {
        return engine::AudioClip::Silence(seconds, name);
    }
    int PlayingEffects() const
    {
        int n = 0;
        for (auto* s : audio->EffectSources()) n += s->isPlaying();
        return n;
    }

    // In seconds; it moves only when a test assigns it, so stepping the world does not age a clip.
    double now = 0;
    engine::World world;
    engine::NullMixer* nullMixer = nullptr;
    AudioMgr* audio = nullptr;
};

}  // namespace

TEST_F(AudioMgrTest, EachTrackLoopsOnItsOwnSourceAndIsNotStartedTwice)
{
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->GetGameObject()->Name(), "AudioMgr");
    auto music = Clip("BackgroundMusic", 2);
    audio->PlayMusic(music);
    audio->PlayMusic(Clip("BackgroundMusic"));  // another clip object of the same name: already on
    ASSERT_EQ(audio->MusicSources().size(), 1u);
    engine::AudioSource* first = audio->MusicSources()[0];
    EXPECT_TRUE(first->loop);
    now = 10;  // far past its length: looping
    EXPECT_TRUE(first->isPlaying());

    audio->PlayMusic(Clip("BackgroundBird"));
    EXPECT_EQ(audio->MusicSources().size(), 2u);
    audio->StopMusic("BackgroundMusic");
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(first->clip, music);  // the clip stays set
    // The stopped source still holds this clip and is started again, so the count stays at two.
    audio->PlayMusic(music);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(audio->MusicSources().size(), 2u);
    audio->PlayMusic(nullptr);
    EXPECT_EQ(audio->MusicSources().size(), 2u);
}

TEST_F(AudioMgrTest, PauseSilencesOldTracksWhileANewOneStartsAudible)
{
    audio->PlayMusic(Clip("A"));
    audio->OnPause();
    audio->PlayMusic(Clip("B"));
    EXPECT_FLOAT_EQ(audio->MusicSources()[0]->volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->MusicSources()[1]->volume(), 1.0f);
    // Pausing mutes and does not stop: the track is still playing at volume 0, which is why
    // resuming only has to restore the volume.
    EXPECT_TRUE(audio->MusicSources()[0]->isPlaying());
    audio->OnResume();
    EXPECT_FLOAT_EQ(audio->MusicSources()[0]->volume(), 1.0f);

    // Unlike a pause, a music volume of zero stops the tracks.
    audio->SetMusicVolume(0);
    for (auto* s : audio->MusicSources()) EXPECT_FALSE(s->isPlaying());
    // Set before any effect source exists, so the value has to reach a source made later.
    audio->SetEffectVolume(0.5f);
    audio->PlayEffect(Clip("GetCoin"));
    EXPECT_FLOAT_EQ(audio->EffectSources()[0]->volume(), 0.5f);
}

TEST_F(AudioMgrTest, AtMostThreeCopiesOfOneEffect)
{
    auto coin = Clip("GetCoin", 1.0);
    // The fourth request is dropped: it neither adds a source nor cuts off a playing copy.
    for (int i = 0; i < 4; ++i) audio->PlayEffect(coin);
    EXPECT_EQ(audio->EffectSources().size(), 3u);
    EXPECT_EQ(PlayingEffects(), 3);
    now = 1.5;  // every copy has ended
    audio->PlayEffect(Clip("GetCoin"));
    EXPECT_EQ(PlayingEffects(), 1);
    EXPECT_EQ(audio->EffectSources().size(), 3u);
}

TEST_F(AudioMgrTest, FifteenSourcesAtMostAndTheLastIdleOneIsReused)
{
    // Lengths run from 1 to 15 seconds, all starting at 0, so the clips end one by one in index
    // order.
    for (int i = 0; i < 15; ++i) audio->PlayEffect(Clip("fx" + std::to_string(i), 1.0 + i));
    EXPECT_EQ(audio->EffectSources().size(), 15u);
    audio->PlayEffect(Clip("extra"));
    EXPECT_EQ(audio->EffectSources().size(), 15u);
    EXPECT_EQ(PlayingEffects(), 15);

    now = 3.5;  // fx0, fx1 and fx2 have ended
    // Sources 0, 1 and 2 are idle, since fx3 lasts until 4.0; the highest index, 2, is taken.
    audio->PlayEffect(Clip("late"));
    EXPECT_EQ(audio->EffectSources()[2]->clip->name(), "late");
    EXPECT_FALSE(audio->EffectSources()[0]->isPlaying());
    EXPECT_FALSE(audio->EffectSources()[2]->loop);
}

// A source destroyed by someone else is dropped, not touched: the track starts again on a new source.
TEST_F(AudioMgrTest, ASourceDestroyedElsewhereIsReplacedNotUsed)
{
    audio->PlayMusic(Clip("BackgroundMusic"));
    audio->PlayEffect(Clip("GetCoin"));
    ASSERT_EQ(audio->MusicSources().size(), 1u);
    world.Destroy(audio->MusicSources()[0]);
    world.Destroy(audio->EffectSources()[0]);
    world.Step(0.01f);
    EXPECT_TRUE(audio->MusicSources().empty());
    audio->SetMusicVolume(0.5f);
    // The test has not read the effect list since the source was destroyed, so this call must cope
    // with a dead entry by itself.
    audio->SetEffectVolume(0.5f);
    // The same name as before: if the dead source still counted as playing it, this request would
    // be ignored.
    audio->PlayMusic(Clip("BackgroundMusic"));
    audio->PlayEffect(Clip("GetCoin"));
    ASSERT_EQ(audio->MusicSources().size(), 1u);
    EXPECT_TRUE(audio->MusicSources()[0]->isPlaying());
    EXPECT_EQ(PlayingEffects(), 1);
}
