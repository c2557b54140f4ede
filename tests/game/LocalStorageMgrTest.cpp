/*
 * Covers how the settings manager reads preferences, writes them and saves its own fields on
 * destruction. The world's lifetime drives this: the manager is reached through its instance while
 * a world exists, and goes away with it. Values meant to be found at start are therefore stored
 * before the world is created, and what destruction saves is read after the world's scope has
 * closed.
 */
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/LocalStorageMgr.h"
#include "game/SDKWrapper.h"

namespace {

class LocalStorageMgrTest : public ::testing::Test {
protected:
    apptest::PrefsFixture prefs;
};

TEST_F(LocalStorageMgrTest, FreshInstallReadsEverySwitchAsOn)
{
    engine::World world;
    auto* mgr = LocalStorageMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(mgr->MusicSetting());
    EXPECT_TRUE(mgr->EffectSetting());
    EXPECT_TRUE(mgr->VibrationSetting());
    EXPECT_EQ(mgr->GetTime(), 0);
    EXPECT_EQ(mgr->GetPraiseSave(), 0);
    EXPECT_EQ(mgr->CurrentUserId(), 1);
    EXPECT_EQ(mgr->AppVersion(), engine::Application::Version());
}

TEST_F(LocalStorageMgrTest, StoredSwitchValues)
{
    // Any switch value other than 0 is meant to read as on, which 2 shows; 0 is off.
    PlayerPrefs::SetInt(LocalStorageMgr::MUSIC_SETTING, 2);
    PlayerPrefs::SetInt(LocalStorageMgr::EFFECT_SETTING, 0);
    PlayerPrefs::SetString(LocalStorageMgr::VIBRATION_SETTING, "0");  // a text under the key: read as the default
    engine::World world;
    auto* mgr = LocalStorageMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(mgr->MusicSetting());
    EXPECT_FALSE(mgr->EffectSetting());
    EXPECT_TRUE(mgr->VibrationSetting());

    mgr->MusicSetting(false);
    // The fallback of 9 is neither on nor off, so a key that was never written cannot pass for a
    // stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt(LocalStorageMgr::MUSIC_SETTING, 9), 0);
    mgr->EffectSetting(true);
    EXPECT_EQ(PlayerPrefs::GetInt(LocalStorageMgr::EFFECT_SETTING, 9), 1);
    mgr->SetTime(1700000000);
    mgr->SetPraiseSave();
    EXPECT_EQ(mgr->GetTime(), 1700000000);
    EXPECT_EQ(mgr->GetPraiseSave(), 1);
}

TEST_F(LocalStorageMgrTest, VibrationSwitchReachesTheHostAtOnce)
{
    engine::World world;
    auto* sdkObject = world.CreateGameObject("SDKWrapper");
    // The wrapper has to exist before the switch is flipped, because the change is passed on to it
    // within the same call.
    auto* sdk = sdkObject->AddComponent<SDKWrapper>();
    LocalStorageMgr::Instance()->VibrationSetting(false);
    EXPECT_FALSE(sdk->VibrationOn());
    EXPECT_EQ(PlayerPrefs::GetInt(LocalStorageMgr::VIBRATION_SETTING, 9), 0);
    LocalStorageMgr::Instance()->VibrationSetting(true);
    EXPECT_TRUE(sdk->VibrationOn());
}

TEST_F(LocalStorageMgrTest, DestructionWritesTheFieldsNotTheLastSetUserInfo)
{
    {
        // The inner scope ends the world, and with it the manager, before the stored values are
        // checked.
        engine::World world;
        auto* mgr = LocalStorageMgr::Instance();
        ASSERT_NE(mgr, nullptr);
        EXPECT_FALSE(mgr->IsLocalEmpty());
        mgr->SetDefaultUserInfo(5, "five");
        // Writes 9 to the preferences but leaves the manager's field at 5, so the save on
        // destruction puts 5 back over the 9.
        mgr->SetUserInfo(9, "nine");
        EXPECT_EQ(mgr->CurrentUserId(), 5);
        EXPECT_EQ(PlayerPrefs::GetInt(LocalStorageMgr::USER_ID_KEY), 9);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(LocalStorageMgr::USER_ID_KEY), 5);
    EXPECT_EQ(PlayerPrefs::GetString(LocalStorageMgr::USER_NAME_KEY), "five");
    EXPECT_EQ(PlayerPrefs::GetString(LocalStorageMgr::APPLICATION_PACKAGE_VERSION), engine::Application::Version());
    engine::World world;
    // False in the first world, on a fresh store, and true here, once the first manager has saved
    // its data.
    EXPECT_TRUE(LocalStorageMgr::Instance()->IsLocalEmpty());
}

}  // namespace
