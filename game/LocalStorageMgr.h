#pragma once
// The player's settings and a few markers, kept straight in the preference store under fixed keys: the music,
// sound-effect and vibration switches, the time the player last left, the rating marker, and a user id, name and
// application version. Setters write through at once; the store saves on its own schedule.
#include <cstdint>
#include <string>

#include "framework/MonoSingleton.h"

class LocalStorageMgr : public framework::MonoSingleton<LocalStorageMgr> {
public:
    static constexpr const char* USER_ID_KEY = "current-user-id";
    static constexpr const char* USER_NAME_KEY = "current-user-name";
    static constexpr const char* USER_TIME_KEY = "user-leave-time";
    static constexpr const char* USER_PRAISE_KEY = "user-praise-data";
    static constexpr const char* APPLICATION_PACKAGE_VERSION = "application-package-version";
    static constexpr const char* MUSIC_SETTING = "user-music-setting";
    static constexpr const char* EFFECT_SETTING = "user-effect-setting";
    static constexpr const char* VIBRATION_SETTING = "user-vibration-setting";
    static constexpr const char* DefaultUserName = "Pondkeeper";
    // Where the rating dialog sends a player; a stored address replaces the shipped one.
    static constexpr const char* STORE_PAGE_SETTING = "store-page-url";
    static constexpr const char* DefaultStorePage = "https://play.google.com/store/apps/details?id=org.pondkeeper.game";

    void GetUserInfo();

    bool MusicSetting() const { return musicSetting; }
    void MusicSetting(bool on);
    bool EffectSetting() const { return effectSetting; }
    void EffectSetting(bool on);
    bool VibrationSetting() const { return vibrationSetting; }
    // Also switches the host's vibration at once.
    void VibrationSetting(bool on);

    void SetTime(std::int32_t time);
    std::int32_t GetTime() const;
    // The stored store address when it is a plain http(s) address, else (logged) the shipped one.
    std::string StorePage() const;
    void SetPraiseSave();
    std::int32_t GetPraiseSave() const;

    // Stores the two values; the fields stay as they are.
    void SetUserInfo(std::int32_t id, const std::string& userName);
    void SetDefaultUserInfo(std::int32_t id, const std::string& name);
    std::int32_t CurrentUserId() const { return currentUserId; }
    const std::string& CurrentUserName() const { return currentUserName; }
    const std::string& AppVersion() const { return appVersion; }
    bool IsLocalEmpty() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool musicSetting = true;
    bool effectSetting = true;
    bool vibrationSetting = true;
    std::int32_t currentUserId = 1;
    std::string currentUserName = DefaultUserName;
    std::string appVersion;
};
