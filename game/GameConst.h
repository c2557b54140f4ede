/*
 * Compile-time values shared by the scene, the screens and the sound code. Event classes return
 * the ids from Id(), the UI manager finds screens by name, and the audio player uses sound names
 * as asset names, so a changed string must be matched by the asset or screen it refers to. With
 * centres 23.4 apart, the third farm stands 46.8 units from the first.
 */
#pragma once
// The game's shared constants: event ids, screen names and sound names.

struct GameConst {
    // World units from one farm's centre to the next: the farms stand side by side on x.
    static constexpr float FarmDistance = 23.4f;

    // The ids from here to 8 must stay distinct, since the id is what separates one event from
    // another; a new event needs an unused number.
    static constexpr int OnFishFarmChangedEventId = 1;
    static constexpr int OnClickFarmGroundEventId = 2;
    // The water and low-fish events derive from the ground tap's class, so their own ids are what
    // keep them out of its handlers.
    static constexpr int OnClickFarmWaterEventId = 3;
    static constexpr int OnFarmFishLowEventId = 4;
    static constexpr int OnGameStartEventId = 5;
    static constexpr int OnEndDragEventId = 6;
    static constexpr int OnReach4UpUICloseEventId = 7;
    static constexpr int OnClickUnLockEventId = 8;

    // Names of the earlier configuration tables; nothing reads them.
    static constexpr const char* FishGrowConfig = "FishGrow";
    static constexpr const char* FishingSpeedConfig = "FishingSpeed";
    static constexpr const char* FishUpConfig = "FishUp";
    static constexpr const char* PriceConfig = "Price";
    static constexpr const char* SeatsConfig = "Seats";
    static constexpr const char* UserConfig = "User";

    // Screen names are matched as whole strings: the UI manager keys its templates and its pool by
    // them, so two screens must not share one.
    static constexpr const char* MainUI = "MainUI";
    static constexpr const char* NewFarmUI = "NewFarmUI";
    static constexpr const char* FishLevelUpUI = "FishLevelUpUI";
    static constexpr const char* UserLevelUpUI = "UserLevelUpUI";
    static constexpr const char* OfflineRewardUI = "OfflineRewardUI";
    static constexpr const char* OnlineRewardUI = "OnlineRewardUI";
    static constexpr const char* SettingUI = "SettingUI";
    static constexpr const char* FarmLevelUpUI = "FarmLevelUI";  // the farm-level screen's own name
    static constexpr const char* FishGrowSpeedUpUI = "FishGrowSpeedUpUI";
    static constexpr const char* DecorateUI = "DecorateUI";
    static constexpr const char* SlotMachineUI = "SlotMachineUI";
    static constexpr const char* SlotMachineAwardUI = "SlotMachineAwardUI";
    static constexpr const char* ExchangeCardUI = "ExchangeCardUI";
    static constexpr const char* CardUI = "CardUI";
    static constexpr const char* HighPraiseUI = "HighPraiseUI";
    static constexpr const char* ThankUI = "ThankUI";
    static constexpr const char* SeatsUpgradeUI = "SeatsUpgradeUI";
    static constexpr const char* PriceUpgradeUI = "PriceUpgradeUI";
    static constexpr const char* SpeedUpgradeUI = "SpeedUpgradeUI";
    static constexpr const char* GoldPackUI = "GoldPackUI";
    static constexpr const char* MaskUI = "MaskUI";
    static constexpr const char* WelcomeUI = "WelcomeUI";
    static constexpr const char* GuideUI = "GuideUI";

    // Names of clips in bundle "audio". The audio player caches by the text, not the pointer, so
    // an equal string built elsewhere finds the same clip.
    struct SoundNames {
        static constexpr const char* PriceUpBtn = "PriceUpBtn";
        static constexpr const char* CloseBtn = "CloseBtn";
        static constexpr const char* SeatsUpBtn = "SeatsUpBtn";
        static constexpr const char* OpenBoss = "OpenBoss";
        // This track and the next are started and stopped as a pair by the audio player.
        static constexpr const char* BackgroundMusic = "BackgroundMusic";
        static constexpr const char* BackgroundBird = "BackgroundBird";
        static constexpr const char* GetCoin = "GetCoin";
        static constexpr const char* SpeedUpBtn = "SpeedUpBtn";
        static constexpr const char* AddFish = "AddFish";
        static constexpr const char* PondaraKing = "PondaraKing";
        static constexpr const char* GetFish = "GetFish";
        static constexpr const char* GoldFish = "GoldFish";
    };
};
