/*
 * Loads the stored user, version and switches into fields on Awake and answers most getters from
 * those. Setters for the switches change field and store together, while the leave time, rating
 * marker and store address are read from the store on each call. User and version are written back
 * on destruction.
 */
#include "game/LocalStorageMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"

void LocalStorageMgr::Awake() { GetUserInfo(); }

void LocalStorageMgr::OnDestroy()
{
    MonoSingleton::OnDestroy();
    SetUserInfo(currentUserId, currentUserName);
    PlayerPrefs::SetString(APPLICATION_PACKAGE_VERSION, appVersion);
}

void LocalStorageMgr::GetUserInfo()
{
    currentUserId = PlayerPrefs::GetInt(USER_ID_KEY, 1);
    currentUserName = PlayerPrefs::GetString(USER_NAME_KEY, DefaultUserName);
    appVersion = PlayerPrefs::GetString(APPLICATION_PACKAGE_VERSION, engine::Application::Version());
    // The switches are stored as integers: a missing key gives 1, so a new player starts with all
    // three on, and any value but 0 reads as on.
    musicSetting = PlayerPrefs::GetInt(MUSIC_SETTING, 1) != 0;
    effectSetting = PlayerPrefs::GetInt(EFFECT_SETTING, 1) != 0;
    vibrationSetting = PlayerPrefs::GetInt(VIBRATION_SETTING, 1) != 0;
}

void LocalStorageMgr::MusicSetting(bool on)
{
    musicSetting = on;
    PlayerPrefs::SetInt(MUSIC_SETTING, on ? 1 : 0);
}

void LocalStorageMgr::EffectSetting(bool on)
{
    effectSetting = on;
    PlayerPrefs::SetInt(EFFECT_SETTING, on ? 1 : 0);
}

void LocalStorageMgr::VibrationSetting(bool on)
{
    vibrationSetting = on;
    PlayerPrefs::SetInt(VIBRATION_SETTING, on ? 1 : 0);
    if (auto* sdk = SDKWrapper::Instance()) sdk->VibrationOn(on);
}

void LocalStorageMgr::SetTime(std::int32_t time) { PlayerPrefs::SetInt(USER_TIME_KEY, time); }

// Gives 0 when no time was ever stored.
std::int32_t LocalStorageMgr::GetTime() const { return PlayerPrefs::GetInt(USER_TIME_KEY, 0); }

std::string LocalStorageMgr::StorePage() const
{
    const std::string page = PlayerPrefs::GetString(STORE_PAGE_SETTING, DefaultStorePage);
    // Finding the prefix at position 0 is a starts-with test, and it is case-sensitive.
    const bool web = page.rfind("https://", 0) == 0 || page.rfind("http://", 0) == 0;
    bool plain = page.size() <= 2048;
    // Accepts the bytes from '!' to '~', so one space, line break or non-ASCII byte rejects the
    // address. The unsigned type keeps bytes above 127 from turning negative in the comparison.
    for (unsigned char c : page) plain = plain && c > ' ' && c < 0x7F;
    if (web && plain) return page;
    // Only the first 80 characters are quoted, which bounds the log line. The stored value is left
    // alone, so each call logs again.
    engine::Log::Error("the stored store address \"" + page.substr(0, 80) +
                       "\" is not a plain web address; the shipped one is used");
    return DefaultStorePage;
}

void LocalStorageMgr::SetPraiseSave() { PlayerPrefs::SetInt(USER_PRAISE_KEY, 1); }

std::int32_t LocalStorageMgr::GetPraiseSave() const { return PlayerPrefs::GetInt(USER_PRAISE_KEY, 0); }

void LocalStorageMgr::SetUserInfo(std::int32_t id, const std::string& userName)
{
    PlayerPrefs::SetInt(USER_ID_KEY, id);
    PlayerPrefs::SetString(USER_NAME_KEY, userName);
}

void LocalStorageMgr::SetDefaultUserInfo(std::int32_t id, const std::string& name)
{
    // Fields and store change together, so the write in OnDestroy repeats the new values and does
    // not bring back the old ones.
    currentUserId = id;
    currentUserName = name;
    SetUserInfo(id, name);
}

bool LocalStorageMgr::IsLocalEmpty() const
{
    return PlayerPrefs::HasKey(USER_ID_KEY) && PlayerPrefs::HasKey(USER_NAME_KEY);
}
