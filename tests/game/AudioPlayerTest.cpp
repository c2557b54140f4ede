/*
 * Plays sounds through the game's audio player and counts the sources that are running in the
 * audio manager behind it. The fixture registers silent clips with a resource manager, and the
 * tests flip the stored effect and music switches between requests. The switches are consulted
 * when a sound is asked for, so each change is followed by a new request.
 */
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "framework/AudioMgr.h"
#include "framework/ResourceManager.h"
#include "game/AudioPlayer.h"
#include "game/LocalStorageMgr.h"

namespace {

class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayerTest()
    {
        rm = world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
        // The tests ask for clips by these names; anything else, such as "NoSuchSound", is a
        // failed lookup.
        for (const char* name : {"FxOne", "BackgroundMusic", "BackgroundBird"})
            rm->AddResource("audio", name, engine::AudioClip::Silence(5.0, name));
    }
    int Playing(const std::vector<engine::AudioSource*>& sources)
    {
        int n = 0;
        for (auto* s : sources)
            if (s->isPlaying()) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the preferences and the log capture outlive the
    // world and the objects in it.
    apptest::PrefsFixture prefs;
    apptest::LogCapture log;
    engine::World world;
    framework::ResourceManager* rm = nullptr;
};

TEST_F(AudioPlayerTest, EffectsFollowTheSettingButAreAlwaysLookedUp)
{
    LocalStorageMgr::Instance()->EffectSetting(false);
    AudioPlayer::Instance()->PlayEffect("FxOne");
    EXPECT_EQ(Playing(framework::AudioMgr::Instance()->EffectSources()), 0);
    // Effects are still off here, so the logged error shows that the lookup happens whatever the
    // switch says.
    AudioPlayer::Instance()->PlayEffect("NoSuchSound");
    EXPECT_TRUE(log.Contains("not found asset"));

    LocalStorageMgr::Instance()->EffectSetting(true);
    AudioPlayer::Instance()->PlayEffect("FxOne");
    EXPECT_EQ(Playing(framework::AudioMgr::Instance()->EffectSources()), 1);
    // Two lookups of one name must give the same clip object, not two copies.
    EXPECT_EQ(AudioPlayer::GetAudioClip("FxOne"), AudioPlayer::GetAudioClip("FxOne"));
}

TEST_F(AudioPlayerTest, BothBackgroundTracksPlayTogetherOnlyWithMusicOn)
{
    LocalStorageMgr::Instance()->MusicSetting(false);
    AudioPlayer::Instance()->PlayMusic();
    EXPECT_EQ(Playing(framework::AudioMgr::Instance()->MusicSources()), 0);
    LocalStorageMgr::Instance()->MusicSetting(true);
    EXPECT_EQ(Playing(framework::AudioMgr::Instance()->MusicSources()), 0) << "nothing until asked again";
    AudioPlayer::Instance()->PlayMusic();
    // One request starts both background tracks, hence two sources.
    EXPECT_EQ(Playing(framework::AudioMgr::Instance()->MusicSources()), 2);
    AudioPlayer::Instance()->StopMusic();
    EXPECT_EQ(Playing(framework::AudioMgr::Instance()->MusicSources()), 0);
}

}  // namespace
